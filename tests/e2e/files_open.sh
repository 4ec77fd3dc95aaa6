#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Art files from the command line and with Alt-O: a tall piece opens without
# the title, its first 24 rows on the screen as the converter writes them in
# plain text; bright backgrounds show as bright backgrounds in 16 and in 24-bit
# colour; a missing file is a new page; a file that cannot be read ends the
# program with exit code 2 before the terminal is touched.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

EXAMPLES=/usr/share/doc/ansilove/examples
cp "$EXAMPLES/burps/bs-alove.ans" "$E2E_DIR/tall.ans"
cp "$EXAMPLES/nail/n-silove.ans" "$E2E_DIR/nail.ans"
printf '\033[1;37;104mBRIGHT\033[0m plain\r\n' >"$E2E_DIR/bright.ans"

# What a piece's first rows must look like: its plain text, in UTF-8.
expected_rows() {
  "$E2E_BIN" convert "$E2E_DIR/$1" "$E2E_DIR/$1.txt" || fail "convert $1"
  iconv -f CP437 -t UTF-8 "$E2E_DIR/$1.txt" | tr -d '\r' | head -24
}
check_rows() {
  local want=$1 r got line
  for r in $(seq 1 24); do
    line=$(sed -n "${r}p" <<<"$want")
    got=$(row "$r")
    [ "${got%"${got##*[! ]}"}" = "${line%"${line##*[! ]}"}" ] || fail "row $r: '$got', not '$line'"
  done
}
# The editor starts with the insert mode's flash on row 1, over the page.
wait_for_flash_gone() {
  local i
  for i in $(seq 1 100); do
    [[ $(row 1) == *"INSERT ON"* ]] || return 0
    sleep 0.02
  done
  fail "the insert flash stays on row 1"
}

# --- A 59-row piece from the command line. ---
want=$(expected_rows tall.ans)
start_editor -- tall.ans
[[ $(tmx capture-pane -p -t "$E2E_TARGET") != *"<press a key>"* ]] || fail "the tip box came up"
wait_for_position 40 12
wait_for_cells 25 34 "tall.ans"
wait_for_flash_gone
check_rows "$want"
pass "a piece named on the command line opens at once, its rows as converted"

# --- Alt-O opens another one, and says the first line of its dialog. ---
send M-o
wait_for_row 12 "Opening a file:"
send_text "nail.ans"
send Enter
wait_for_cells 25 34 "nail.ans"
check_rows "$(expected_rows nail.ans)"
pass "Alt-O opens a piece"
stop_editor TERM
wait_exit >/dev/null
stop_server

# --- Bright backgrounds, in 16 colours and in 24 bits. ---
for mode in 16 truecolor; do
  envs=()
  [ $mode = truecolor ] && envs=(COLORTERM=truecolor)
  start_editor "${envs[@]}" -- bright.ans
  wait_for_cells 1 1 "BRIGHT plain"
  line=$(row_e 1)
  if [ $mode = 16 ]; then
    [[ $line == *$'\e[104m'* ]] || fail "no SGR 104 for the bright background: $(cat -v <<<"$line")"
  else
    [[ $line == *$'48;2;85;85;255m'* ]] || fail "no VGA Lightblue background: $(cat -v <<<"$line")"
  fi
  [[ $line != *$'\e[5m'* ]] || fail "the bright background blinks: $(cat -v <<<"$line")"
  pass "bright backgrounds in $mode colours"
  stop_editor TERM
  wait_exit >/dev/null
  stop_server
done

# --- A new file's name starts an empty page. ---
start_editor -- new.ans
wait_for_cells 25 34 "new.ans"
wait_for_flash_gone
[ -z "$(row 1 | tr -d ' ')" ] || fail "the new page is not empty"
pass "a missing file starts an empty page with its name"
stop_editor TERM
wait_exit >/dev/null

# --- A file that cannot be read: one line, exit code 2, nothing on the terminal. ---
mkdir "$E2E_DIR/folder.ans"
printf 'XBIN' >"$E2E_DIR/broken.xb"
for name in folder.ans broken.xb; do
  status=0
  (cd "$E2E_DIR" && "$E2E_BIN" "$name" >"$E2E_DIR/out" 2>"$E2E_DIR/err" </dev/null) || status=$?
  [ $status = 2 ] || fail "$name: exit status $status"
  [ ! -s "$E2E_DIR/out" ] || fail "$name: the terminal was written to"
  [ "$(wc -l <"$E2E_DIR/err")" = 1 ] && grep -q "^tintbox: $name: " "$E2E_DIR/err" || fail "$name: $(cat "$E2E_DIR/err")"
done
pass "an unreadable file ends with exit code 2 and one line"
