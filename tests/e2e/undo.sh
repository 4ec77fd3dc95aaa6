# SPDX-License-Identifier: GPL-2.0-or-later
# Undo and redo as a user meets them: type a few words, fill a block over
# them, clear the page; Alt-U takes back the clear, the fill and the typing one
# at a time, each with its notice on the top row, and Alt-R makes them again.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

start_editor
wait_for_position 40 12

# Two words in Lightcyan on row 12, from column 40.
send C-Right
send_text 'Hello there'
wait_for_position 51 12
TYPED_12=$(row_e 12)
TYPED_13=$(row_e 13)

# A fill of ▒ over (44,12)-(46,13), in the current colours.
send Left Left Left Left Left Left Left
wait_for_position 44 12
send M-b Space Right Right Down Space
wait_for_row 25 'Copy Move Fill Text Erase Delete Replace'
send f
wait_for_row 25 'Random Character'
send c
wait_for_row 25 'Enter character'
send_text '▒'
wait_for_cells 12 40 'Hell▒▒▒here'
wait_for_cells 13 44 '▒▒▒'
FILLED_12=$(row_e 12)
pass "typed, then filled a block over the words"

send M-c
wait_for_row 0 'Do you want to clear this page'
send Enter
wait_for_row 25 'CURRENT COLOR'
wait_for_cells 12 40 '           '

send M-u
wait_for_row 1 ' UNDO '
wait_for_cells 12 40 'Hell▒▒▒here'
[ "$(row_e 12)" = "$FILLED_12" ] || fail "undoing the clear: row 12 is $(row_e 12 | cat -v)"
wait_for_cells 1 64 '      '
pass "the first Alt-U brings back the filled page, after an UNDO notice"

send M-u
wait_for_cells 12 40 'Hello there'
wait_for_cells 13 44 '   '
[ "$(row_e 12)" = "$TYPED_12" ] && [ "$(row_e 13)" = "$TYPED_13" ] ||
  fail "undoing the fill: $(row_e 12 | cat -v) / $(row_e 13 | cat -v)"
wait_for_position 44 12
pass "the second Alt-U brings back the typed page exactly, with the cursor where the fill began"

send M-u
wait_for_cells 12 40 '           '
wait_for_position 40 12
send M-u
wait_for_row 1 ' NOTHING TO UNDO '
pass "the third Alt-U takes back the typing; then there is nothing to undo"

send M-r M-r
wait_for_cells 12 40 'Hell▒▒▒here'
send M-r
wait_for_cells 12 40 '           '
send M-r
wait_for_row 1 ' NOTHING TO REDO '
pass "Alt-R makes the typing, the fill and the clear again"

# Draw mode: a stroke of three keys is one step, and Alt-U works there too.
send M-d Right Right Right
wait_for_cells 12 40 '───'
send M-u
wait_for_cells 12 40 '   '
send Right
wait_for_cells 12 40 ' ─'
pass "in draw mode Alt-U takes back the whole stroke and drawing goes on"
