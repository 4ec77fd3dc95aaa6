# SPDX-License-Identifier: GPL-2.0-or-later
# The start-up title and tip box, the menu bar with its commands, and the
# Alt-H and Alt-Q screens, in a real terminal.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# This test watches the title itself, so the editor is started without
# waiting for (and closing) the start-up boxes.
wait_for_editing_screen() { :; }
start_editor
BLANK_ROW=$(printf '%80s' '')

# Esc opens the bar; the next keys wait for it, since an Esc followed at once
# by another key is read as Alt with that key.
open_menu() {
  send Escape
  wait_for_cells 3 4 "↕"
}

# The logo sweeps over the blue panel, then the tip box waits for a key.
wait_for_row 3 "██"
[[ $(row 11) == "█▀▀▀"* ]] || fail "no panel on row 11: '$(row 11)'"
# The front is Lightblue (SGR 94) and the logo behind it Blue (SGR 34).
seen=""
deadline=$((SECONDS + E2E_TIMEOUT))
while [ $SECONDS -lt $deadline ] && [[ $seen != *94m*34m* && $seen != *34m*94m* ]]; do
  seen=$(row_e 3)
  sleep 0.02
done
[[ $seen == *94m* && $seen == *34m* ]] || fail "the logo never showed Lightblue and Blue: $seen"
wait_for_row 8 "JUST A TIP"
wait_for_row 14 "the pull-down menus by preesing [ESC]."
wait_for_cells 16 34 "<press a key>"
[[ $(row 3) =~ ^\ *$ ]] || fail "the title was not wiped: '$(row 3)'"
pass "animated title and tip box"

send F12
wait_for_row 25 "CURRENT COLOR"
wait_for_position 40 12
send_text 'ab'
wait_for_cells 12 40 "ab"
pass "the tip box closes on a key and the editor runs"

# Esc opens the bar with Files; Left wraps to Help; Right comes back.
send Escape
wait_for_cells 1 1 "   Files        Options        Screen        Color        Toggles        Help"
wait_for_cells 3 4 "↕ LOAD"
send Left;  wait_for_cells 4 71 "About"
send Right; wait_for_cells 6 6 "EXIT"
send Right; wait_for_cells 8 19 "Medium Font"
send Escape
wait_for_cells 1 1 "$BLANK_ROW"
wait_for_cells 3 1 "$BLANK_ROW"
pass "menu bar, pull-downs, Esc"

# The Help menu's items and the keys Alt-H and Alt-Q.
open_menu; send Left Enter
wait_for_row 3 "TINTBOX v1.00 - Quick Reference Command Sheet"
[[ $(row 25) == *"CURRENT COLOR"* ]] || fail "the sheet covered the status line"
send Down
wait_for_cells 12 40 "ab"
open_menu; send Left a Enter
wait_for_row 8 " ABOUT "
wait_for_row 12 "Released 22 December 2026"
send F1
wait_for_cells 12 40 "ab"
send M-h; wait_for_row 3 "Quick Reference Command Sheet"; send q
wait_for_cells 12 40 "ab"
send M-q; wait_for_row 10 "TINTBOX"; wait_for_row 11 "v1.00"; send q
wait_for_cells 12 40 "ab"
wait_for_position 42 12
pass "Help, About, Alt-H, Alt-Q"

# Commands from the menus: insert a column, draw a line, then exit.
send Home
open_menu; send Right Right n Enter
wait_for_cells 12 40 " ab"
open_menu; send Left Left Enter Right
wait_for_cells 12 1 "─"
open_menu; send Left Left d Enter Right
wait_for_position 2 12
wait_for_cells 12 1 "─ "
pass "Insert Column and Draw Mode from the menus"

open_menu; send e Enter
wait_for_row 0 "EXIT TO DOS"
send Enter
status=$(wait_exit)
[ "$status" = 0 ] || fail "exit status $status"
check_restored
pass "EXIT from the Files menu"
