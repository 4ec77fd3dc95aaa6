# SPDX-License-Identifier: GPL-2.0-or-later
# What the window's end-to-end tests share: the tools they need, a scratch
# directory, a private X display, the cleanup on every way out and the fault
# report with the program's log. A test sets PID to the program it starts.

# need_tools TOOL...: the test fails at once when one is missing.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
  done
}

DIR=$(mktemp -d)
XPID=
PID=
cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
  wait 2>/dev/null
  cd / && rm -rf "$DIR"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$DIR/log" ] && sed 's/^/  log: /' "$DIR/log"; exit 1; }

# start_display WIDTHxHEIGHT: a display of its own (Xvfb picks a free number
# and writes it to fd 3), silent sound, and the scratch directory as the
# current one.
start_display() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$DIR/display" 2>/dev/null &
  XPID=$!
  for _ in $(seq 100); do [ -s "$DIR/display" ] && break; sleep 0.05; done
  [ -s "$DIR/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$DIR/display")"
  export SDL_AUDIODRIVER=dummy
  cd "$DIR" || fail "no directory"
}
