#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The canvas size dialog (Alt-W) in a real terminal: a page grown to 100x30
# takes typing at its new last column and row, and the dialog shows its
# size when it opens again; shrunk to 40 columns over used
# cells, it asks first with their count, shows the columns past its edge as
# outside it, comes back whole with undo, and saves at its new width.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

start_editor
send_text "abc"
wait_for_cells 12 40 "abc"

# Alt-W, the dialog showing the page's own width and height ($1, $2), and
# the new ones ($3, $4) typed over them.
set_size() {
  send M-w
  wait_for_row 8 " Canvas size "
  wait_for_row 10 "Width    $1"
  wait_for_row 11 "Height   $2"
  send BSpace BSpace BSpace BSpace
  send_text "$3"
  send Tab BSpace BSpace BSpace BSpace
  send_text "$4"
  wait_for_row 10 "Width    $3 "
  wait_for_row 11 "Height   $4 "
  send Enter
}

set_size 80 24 100 30
wait_for_cells 12 40 "abc"
# The page's last column: F12 moves the view there, End goes there, and
# typing stays there.
send F12 End
wait_for_row 25 "(100,12)"
send_text "Z"
wait_for_row 25 "(100,12)"
# Its last row: the view six rows down (Ctrl-Down), to rows 7..30, and the
# cursor to the screen's last row.
for _ in $(seq 6); do send C-Down; done
wait_for_cells 6 80 "Z"
for _ in $(seq 18); do send Down; done
wait_for_row 25 "(100,30)"
send_text "W"
wait_for_cells 24 80 "W"
wait_for_row 25 "(100,30)"
pass "grown to 100x30, the page takes typing at its column 100 and row 30"

# Back to the top and the first column, then down to 40 columns and 24 rows:
# b, c, Z and W are past the new edges.
send M-PPage M-Home
sleep 0.2
set_size 100 30 40 24
wait_for_row 0 " Drop 4 used cells? "
# No keeps the page as it was.
send n Enter
wait_for_cells 12 40 "abc"
pass "shrinking over used cells asks first, with their count; no leaves the page"

set_size 100 30 40 24
wait_for_row 0 " Drop 4 used cells? "
send y Enter
wait_for_cells 12 40 "a░░"
wait_for_cells 1 41 "$(printf '░%.0s' $(seq 1 40))"
pass "yes drops them: the 40 columns past the page's edge show no page"

send M-u
wait_for_cells 12 40 "abc"
send M-r
wait_for_cells 12 40 "a░░"
pass "the new size is one step: undone, the cells come back; redone, they go again"

send M-s
wait_for_row 12 "Saving your new file:"
send_text "NARROW.ANS"
send Enter
wait_for_row 18 "Output format"
send a
wait_for_row 25 "NARROW.ANS"
sleep 0.2
file=$E2E_DIR/NARROW.ANS
record=$("$E2E_BIN" sauce "$file")
[[ $record == *"Width:          40 columns"* ]] || fail "the saved record: $record"
# The width in the record's first number, the last used row in its second.
[ "$(tail -c 128 "$file" | head -c 100 | tail -c 4 | od -An -tx1 | tr -d ' \n')" = "28000c00" ] ||
  fail "width and rows in the record: $(tail -c 128 "$file" | head -c 100 | tail -c 4 | od -An -tx1)"
pass "saved, the file is 40 columns wide"
stop_editor TERM
wait_exit >/dev/null
