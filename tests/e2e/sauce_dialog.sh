#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The SAUCE record dialog (Alt-E) in a real terminal: its fields filled in
# and its settings changed as a user does, shown again when it opens, saved
# in the record of an ANSI file byte for byte, and undone as one step.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

start_editor
send_text "Hi"
wait_for_cells 12 40 "Hi"

send M-e
wait_for_row 1 " SAUCE Record "
wait_for_row 7 "set when the file is saved"
wait_for_row 8 "off: blinking"
send_text "Harbour at dusk"
wait_for_row 3 "Harbour at dusk"
for field in "4|mira" "5|tide" "6|IBM VGA"; do
  IFS='|' read -r n text <<<"$field"
  send Down
  send_text "$text"
  wait_for_row "$n" "$text"
done
# The settings: iCE colours on, letter spacing one step (8 pixels), the
# aspect ratio one step (legacy), then a comment line.
send Down Space
wait_for_row 8 "on: bright backgrounds"
send Down Right
wait_for_row 9 "8 pixels"
send Down Space
wait_for_row 10 "legacy (stretched)"
send Down
send_text "drawn in the harbour"
wait_for_row 13 "drawn in the harbour"
send Enter
wait_for_cells 12 40 "Hi"
pass "the dialog takes a title, author, group, font name, the three settings and a comment"

send M-e
wait_for_row 3 "Harbour at dusk"
wait_for_row 4 "mira"
wait_for_row 6 "IBM VGA"
wait_for_row 8 "on: bright backgrounds"
wait_for_row 9 "8 pixels"
wait_for_row 10 "legacy (stretched)"
wait_for_row 13 "drawn in the harbour"
send Escape
wait_for_cells 12 40 "Hi"
pass "opened again, it shows the record as it was left"

send M-s
wait_for_row 12 "Saving your new file:"
send_text "HARBOUR.ANS"
send Enter
wait_for_row 18 "Output format"
send a
wait_for_row 25 "HARBOUR.ANS"
sleep 0.2
file=$E2E_DIR/HARBOUR.ANS
[ -f "$file" ] || fail "no file saved"
# The record's fields at their offsets in the last 128 bytes, and the comment
# block before it.
field() { tail -c 128 "$file" | head -c $(($1 + $2)) | tail -c "$2"; }
hex() { field "$1" "$2" | od -An -tx1 | tr -d ' \n'; }
[ "$(field 0 7)" = "SAUCE00" ] || fail "no record at the end: $(field 0 7 | od -c)"
[ "$(field 7 35)" = "$(printf '%-35s' 'Harbour at dusk')" ] || fail "title: '$(field 7 35)'"
[ "$(field 42 20)" = "$(printf '%-20s' mira)" ] || fail "author: '$(field 42 20)'"
[ "$(field 62 20)" = "$(printf '%-20s' tide)" ] || fail "group: '$(field 62 20)'"
[ "$(field 82 8)" = "$(date +%Y%m%d)" ] || fail "date: '$(field 82 8)'"
[ "$(hex 94 2)" = "0101" ] || fail "data and file type: $(hex 94 2)"
[ "$(hex 96 4)" = "50000c00" ] || fail "width 80 and rows to the last used (12): $(hex 96 4)"
[ "$(hex 104 2)" = "010b" ] || fail "one comment line, flags iCE, 8 pixels, legacy: $(hex 104 2)"
[ "$(hex 106 22)" = "$(printf 'IBM VGA' | od -An -tx1 | tr -d ' \n')$(printf '00%.0s' $(seq 15))" ] ||
  fail "font name: $(hex 106 22)"
comment=$(tail -c $((128 + 69)) "$file" | head -c 69)
[ "$comment" = "COMNT$(printf '%-64s' 'drawn in the harbour')" ] || fail "comment block: '$comment'"
size=$(($(stat -c %s "$file") - 128 - 69 - 1))
[ "$(hex 90 4)" = "$(printf '%02x%02x%02x%02x' $((size & 255)) $((size >> 8 & 255)) $((size >> 16 & 255)) 0)" ] ||
  fail "file size $size: $(hex 90 4)"
[ "$(tail -c $((128 + 69 + 1)) "$file" | head -c 1 | od -An -tx1 | tr -d ' ')" = "1a" ] || fail "no end-of-file mark"
pass "saved as ANSI, the record holds every field at its place, the date of the save and the comment block"

# The edit of the record is one step: undone, the dialog is empty again.
send M-u
sleep 0.3
send M-e
wait_for_row 1 " SAUCE Record "
wait_for_row 8 "off: blinking"
[[ $(row 3) != *Harbour* ]] || fail "the title stayed after undo"
wait_for_row 9 "not set"
send Escape
wait_for_cells 12 40 "Hi"
pass "undone, the record is as before the dialog, the page's cells untouched"
stop_editor TERM
wait_exit >/dev/null
