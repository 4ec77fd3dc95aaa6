# SPDX-License-Identifier: GPL-2.0-or-later
# Shared helpers for the end-to-end tests: build/tintbox in a real terminal,
# an 80x25 tmux pane on a private server. Source it from a test script:
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$1"                  # the binary; sets up the server, cleans up on exit
#   start_editor                   # waits for the editing screen (title and tip box passed)
#   send Right Right 'abc'         # tmux send-keys names and literal text
#   wait_for_row 25 '(43,12)'      # poll the screen until a row holds a text
#   row 12                         # a row's text; row_e 12 with colours
#   stop_editor TERM               # signal the program; wait_exit gives its exit status
#   check_restored                 # the terminal is back as it was: main screen, cursor, mouse, cooked mode
#   pass "what was shown"          # or fail "why"
#
# Waits poll the pane with a timeout (E2E_TIMEOUT seconds, default 10) rather
# than sleeping a fixed time. Every helper works on the one pane of the test.

set -u

E2E_TIMEOUT=${E2E_TIMEOUT:-10}

# Starts a private tmux server for this test; removes it and its files on exit.
e2e_init() {
  E2E_BIN=$(readlink -f "${1:?usage: test.sh path/to/tintbox}")
  [ -x "$E2E_BIN" ] || { echo "not executable: $E2E_BIN"; exit 1; }
  command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
  E2E_NAME="tintbox-e2e-$(basename "$0" .sh)-$$"
  E2E_DIR=$(mktemp -d)
  E2E_TARGET="$E2E_NAME:0.0"
  trap e2e_cleanup EXIT
  # The program sees a UTF-8 locale and a terminal that blinks by itself.
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  unset KITTY_WINDOW_ID COLORTERM TMUX
}

e2e_cleanup() {
  tmux -L "$E2E_NAME" kill-server 2>/dev/null
  # The server's socket outlives it; it is this test's alone.
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_NAME"
  # A program hung up by the server's end may still be writing its rescue file.
  local i
  for i in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "$E2E_DIR" 2>/dev/null && break
    sleep 0.2
  done
}

# tmux on this test's server, UTF-8, no user configuration.
tmx() { tmux -u -L "$E2E_NAME" -f /dev/null "$@"; }

# Ends this test's server and waits until it is gone: a server started next
# under the same name could otherwise be reached by a client while it exits.
stop_server() {
  tmx kill-server 2>/dev/null
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while tmx has-session 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the tmux server did not end"
    sleep 0.05
  done
}

fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  tmx capture-pane -p -t "$E2E_TARGET" 2>/dev/null
  exit 1
}

pass() { echo "ok: $*"; }

# Starts the editor in an 80x25 pane. Options: extended-keys=on|off (tmux's,
# default off), limits='--fsize=1000 ...' (prlimit's, for the program), env
# VAR=value ... (for the program), and after -- the program's own arguments.
# The program runs under a
# shell that records its exit status and the terminal modes after it, so the
# pane stays open (remain-on-exit) to be inspected.
start_editor() {
  local extended=off envs=() limits= args=""
  while [ $# -gt 0 ]; do
    case $1 in
      --) shift; args=$(printf ' %q' "$@"); break ;;
      extended-keys=*) extended=${1#extended-keys=} ;;
      limits=*) limits="prlimit ${1#limits=}" ;;
      *=*) envs+=("$1") ;;
    esac
    shift
  done
  local script="$E2E_DIR/run.sh"
  cat >"$script" <<SCRIPT
#!/bin/sh
cd "$E2E_DIR"
$limits env ${envs[*]:-} "$E2E_BIN"$args
echo \$? > "$E2E_DIR/status"
stty -a > "$E2E_DIR/stty" 2>&1
sleep 600
SCRIPT
  chmod +x "$script"
  tmx new-session -d -s "$E2E_NAME" -x 80 -y 25 -n main "$script" || fail "tmux did not start"
  tmx set -g extended-keys "$extended" >/dev/null
  tmx set -g escape-time 0 >/dev/null
  wait_for_editing_screen
}

# The editing screen is up when row 25 shows the status line; a start-up box
# that waits for a key ("<press a key>") gets F12, which the editor ignores.
wait_for_editing_screen() {
  local deadline=$((SECONDS + E2E_TIMEOUT * 2)) screen
  while [ $SECONDS -lt $deadline ]; do
    screen=$(tmx capture-pane -p -t "$E2E_TARGET")
    if [[ $(sed -n 25p <<<"$screen") == *"CURRENT COLOR"* ]]; then return 0; fi
    if [[ $screen == *"<press a key>"* ]]; then
      tmx send-keys -t "$E2E_TARGET" F12
      sleep 0.2
    fi
    sleep 0.05
  done
  fail "the editing screen did not come up"
}

# The process id of the editor (the child of the pane's shell).
editor_pid() { pgrep -P "$(tmx display -p -t "$E2E_TARGET" '#{pane_pid}')" -x "$(basename "$E2E_BIN")" | head -1; }

# tmux key names (Up, C-Left, M-x, F1, Enter ...) and literal text, in order.
send() { tmx send-keys -t "$E2E_TARGET" "$@"; }
# Literal text only: no key-name lookup.
send_text() { tmx send-keys -t "$E2E_TARGET" -l "$1"; }

# The text of row N (1..25), trailing blanks kept; row_e with the colours as SGR sequences.
# Cells the terminal erased (a clear, or a row a scroll brought in) are blanks
# too, though tmux leaves them out at the end of a row: the row is padded to 80.
row() {
  local r
  r=$(tmx capture-pane -p -N -t "$E2E_TARGET" | sed -n "${1}p")
  printf '%s%*s' "$r" $((${#r} < 80 ? 80 - ${#r} : 0)) ''
}
row_e() { tmx capture-pane -p -e -t "$E2E_TARGET" | sed -n "${1}p"; }
# Characters of row N from column C (1-based) for L columns.
cells() { local r; r=$(row "$1"); printf '%s' "${r:$(($2 - 1)):$3}"; }

# Polls until the text appears in row N (or anywhere, with row 0).
wait_for_row() {
  local n=$1 text=$2 deadline=$((SECONDS + E2E_TIMEOUT)) got
  while [ $SECONDS -lt $deadline ]; do
    if [ "$n" = 0 ]; then got=$(tmx capture-pane -p -t "$E2E_TARGET"); else got=$(row "$n"); fi
    [[ $got == *"$text"* ]] && return 0
    sleep 0.05
  done
  fail "row $n never showed '$text' (last: '$got')"
}

# Polls until columns C.. of row N hold exactly the text.
wait_for_cells() {
  local n=$1 c=$2 text=$3 deadline=$((SECONDS + E2E_TIMEOUT)) got
  while [ $SECONDS -lt $deadline ]; do
    got=$(cells "$n" "$c" "${#text}")
    [ "$got" = "$text" ] && return 0
    sleep 0.05
  done
  fail "row $n column $c: expected '$text', found '$got'"
}

# The cursor position on the status line, e.g. "(40,12)".
wait_for_position() { wait_for_row 25 "($(printf '%2d' "$1"),$(printf '%2d' "$2"))"; }

# Sends a signal to the editor.
stop_editor() {
  local pid
  pid=$(editor_pid)
  [ -n "$pid" ] || fail "the editor is not running"
  kill -s "$1" "$pid"
}

# Waits for the editor to end; prints its exit status.
wait_exit() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ $SECONDS -lt $deadline ]; do
    if [ -s "$E2E_DIR/stty" ]; then
      cat "$E2E_DIR/status"
      return 0
    fi
    sleep 0.05
  done
  fail "the editor did not end"
}

# After the editor ended: the pane is back on the main screen with a visible
# cursor and its mouse its own, and the terminal is in its cooked mode again
# (echo, line editing).
# tmux may read the program's last output a moment after the program ended.
check_restored() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) state
  while :; do
    state=$(tmx display -p -t "$E2E_TARGET" '#{alternate_on} #{cursor_flag} #{mouse_standard_flag}#{mouse_button_flag}#{mouse_any_flag}#{mouse_sgr_flag}')
    [ "$state" = "0 1 0000" ] && break
    [ $SECONDS -lt $deadline ] || fail "not restored: alternate screen, cursor shown, mouse modes = $state"
    sleep 0.05
  done
  grep -qw icanon "$E2E_DIR/stty" && grep -qw echo "$E2E_DIR/stty" && grep -qw isig "$E2E_DIR/stty" ||
    fail "terminal modes not restored: $(cat "$E2E_DIR/stty")"
}
