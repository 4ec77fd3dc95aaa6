# SPDX-License-Identifier: GPL-2.0-or-later
# The mouse in a terminal: tmux passes the program SGR mouse reports (here
# written into the pane as a terminal would send them). A click puts the
# cursor there, a drag marks a block and opens the command line on release,
# the wheel moves a tall page's view, a click runs a menu item; --no-mouse
# and TINTBOX_NO_MOUSE leave the mouse to the terminal.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

sgr() { send_text $'\e[<'"$1;$2;$3$4"; }  # code, column, row, M (press, drag) or m (release)
click() { sgr 0 "$1" "$2" M; sgr 0 "$1" "$2" m; }
modes() { tmx display -p -t "$E2E_TARGET" '#{mouse_button_flag}#{mouse_sgr_flag}'; }

start_editor
wait_for_position 40 12
[ "$(modes)" = 11 ] || fail "no mouse reports asked for: $(modes)"
send_text 'mouse'
wait_for_position 45 12
click 20 5
wait_for_position 20 5
send_text 'x'
wait_for_cells 5 20 'x'
click 10 25   # the status line: nothing
click 10 25
send_text 'y'
wait_for_cells 5 20 'xy'
pass "a click puts the cursor on its cell; one on the status line does nothing"

# Drag from (44,14) up and left to (41,11): the block covers "ouse" but the m.
sgr 0 44 14 M
sgr 32 43 13 M
sgr 32 41 11 M
deadline=$((SECONDS + E2E_TIMEOUT))
until [[ $(row_e 12) == *$'\e[44m'* ]]; do
  [ $SECONDS -lt $deadline ] || fail "the dragged block is not highlighted: $(row_e 12 | cat -v)"
  sleep 0.05
done
sgr 0 41 11 m
wait_for_row 25 'Copy Move Fill Text Erase Delete Replace -[ESC] quits'
send e
wait_for_row 25 'CURRENT COLOR'
wait_for_cells 12 40 'm    '
[[ $(row_e 12) != *$'\e[44m'* ]] || fail "still highlighted: $(row_e 12 | cat -v)"
pass "a drag marks a block and the command line opens on release"

# A tall page: Ctrl-Down past the bottom grows it; the wheel then moves the
# view, and the cursor keeps its page row, three screen rows higher a notch.
cursor_row() { tmx display -p -t "$E2E_TARGET" '#{cursor_y}'; }
send PageDown
for _ in 1 2 3 4 5 6 7 8 9 10; do send C-Down; done
wait_for_cursor_row() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ "$(cursor_row)" = "$1" ]; do
    [ $SECONDS -lt $deadline ] || fail "$2: the cursor is on screen row $(($(cursor_row) + 1))"
    sleep 0.05
  done
}
wait_for_cursor_row 13 "Ctrl-Down did not grow the page"   # page row 24 on screen row 14
for _ in 1 2 3 4 5 6 7 8 9 10; do send C-Up; done
wait_for_cursor_row 23 "Ctrl-Up did not come back"
sgr 65 10 10 M   # wheel down
wait_for_cursor_row 20 "the wheel did not move the view"
sgr 64 10 10 M
sgr 64 10 10 M   # the top of the page stops the second
wait_for_cursor_row 23 "the wheel did not move the view back"
wait_for_position 44 24
pass "the wheel moves the view of a tall page three rows a notch"

# Menus: a click on the Screen title, then on Insert Line.
send Escape
wait_for_cells 1 31 ' Screen '
click 33 1
wait_for_cells 3 34 'Clear Page'
click 36 4
wait_for_row 25 'CURRENT COLOR'
[ "$(cells 1 31 8)" != ' Screen ' ] || fail "the menu did not close"
pass "a click opens a menu and another runs its item"

send M-x; wait_for_cells 12 34 ' YES '
click 36 12
[ "$(wait_exit)" = 0 ] || fail "exit status"
check_restored
pass "a click on YES leaves; the terminal has its mouse back"

for way in --no-mouse TINTBOX_NO_MOUSE=1; do
  stop_server
  if [ "$way" = --no-mouse ]; then start_editor -- --no-mouse; else start_editor "$way"; fi
  wait_for_position 40 12
  [ "$(modes)" = 00 ] || fail "$way: mouse reports asked for: $(modes)"
  send M-x; wait_for_cells 12 34 ' YES '
  send Enter
  wait_exit >/dev/null
  pass "$way leaves the mouse to the terminal"
done
