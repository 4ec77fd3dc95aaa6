#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Pages of other widths than 80: a 132-column piece opens at its width, the
# view moves both ways with the column keys, an edit reaches its last column,
# and saved back it renders in ansilove -S exactly as the original; a
# 40-column page shows the columns past its edge as outside it, keeps the
# cursor and typing inside, and saves at its width.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

LETTERS=abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz
# Little-endian words, as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '%s%s' "$(le16 $(($1 & 65535)))" "$(le16 $(($1 >> 16)))"; }
padded() { printf "%-$2s" "$1"; }

# Row r of a piece: a digit at every tenth column (its tens), letters between.
piece_row() {
  local width=$1 r=$2 c line=
  for c in $(seq 1 "$width"); do
    if ((c % 10 == 0)); then line+=$((c / 10 % 10)); else line+=${LETTERS:$(((c + r) % 26)):1}; fi
  done
  printf '%s' "$line"
}

# An ANSI piece as the scene draws them: full rows that wrap at the record's
# width, no line breaks, each row in its own colour, and a SAUCE record.
make_piece() {
  local file=$E2E_DIR/$1 width=$2 rows=$3 r size
  : >"$file"
  for r in $(seq 1 "$rows"); do
    printf '\033[1;%dm%s' $((31 + r % 7)) "$(piece_row "$width" "$r")" >>"$file"
  done
  size=$(stat -c %s "$file")
  {
    printf '\x1aSAUCE00'
    padded "Wide harbour" 35
    padded "mira" 20
    padded "tide" 20
    printf '19960412'
    printf "$(le32 "$size")"
    printf '\x01\x01'
    printf "$(le16 "$width")$(le16 "$rows")"
    printf '\x00\x00\x00\x00\x00\x00'
    printf 'IBM VGA'
    printf '\x00%.0s' $(seq 1 15)
  } >>"$file"
  [ $(($(stat -c %s "$file") - size)) -eq 129 ] || fail "the test's own record is not 128 bytes"
}

# The ansilove picture of a file at its record's width.
render() { ansilove -S -q -o "$E2E_DIR/$2" "$E2E_DIR/$1" >/dev/null 2>&1 || fail "ansilove $1"; }

make_piece WIDE.ANS 132 40
render WIDE.ANS original.png
row1=$(piece_row 132 1)

start_editor -- WIDE.ANS
wait_for_cells 1 1 "${row1:0:80}"
wait_for_row 25 "(40,12)"
pass "a 132-column piece opens at its first 80 columns"

# One column right (Alt-Right, then Alt-. for its fallback), 79 right
# (F12: the view stops at column 53, the last one that fills the screen),
# one left (Alt-Left) and back to the first column (Alt-Home).
for step in "M-Right|2" "M-.|3" "F12|53" "M-Left|52" "M-,|51" "F11|1" "F12|53" "M-Home|1" "F12|53" "S-F11|1"; do
  IFS='|' read -r key left <<<"$step"
  send "$key"
  wait_for_cells 1 1 "${row1:$((left - 1)):80}"
done
pass "Alt-Left/Right, Alt-,/., F11/F12, Shift-F11 and Alt-Home move the view over the page's columns"

# The last column of the page: End goes there, the status line shows the
# page column, and an overwrite there stays there.
send F12 PgUp End
wait_for_row 25 "(132, 1)"
send Insert X
wait_for_cells 1 80 "X"
wait_for_row 25 "(132, 1)"
save_as() {
  send M-s
  wait_for_row 12 "Saving your new file:"
  send_text "$1"
  send Enter
  wait_for_row 18 "Output format"
  send a
  wait_for_row 25 "$1"
}
save_as EDITED.ANS
sleep 0.2
render EDITED.ANS edited.png
cmp -s "$E2E_DIR/original.png" "$E2E_DIR/edited.png" && fail "the edit did not reach the saved picture"
# The edit undone and the page saved back: ansilove draws the original.
send M-u
wait_for_cells 1 80 "${row1:131:1}"
save_as BACK.ANS
sleep 0.2
render BACK.ANS back.png
cmp -s "$E2E_DIR/original.png" "$E2E_DIR/back.png" || fail "ansilove -S draws the saved piece differently"
record=$("$E2E_BIN" sauce "$E2E_DIR/BACK.ANS")
[[ $record == *"Title:          Wide harbour"*"Width:          132 columns"* ]] || fail "the saved record: $record"
pass "an edit at column 132 is saved; undone and saved back, ansilove -S renders the original pixel for pixel"
stop_editor TERM
wait_exit >/dev/null
stop_server

# --- A page of 40 columns. ---
make_piece NARROW.ANS 40 24
narrow1=$(piece_row 40 1)
start_editor -- NARROW.ANS
wait_for_cells 1 1 "$narrow1"
wait_for_cells 1 41 "$(printf '░%.0s' $(seq 1 40))"
send End
wait_for_row 25 "(40,12)"
send Right Right Insert Q Q
wait_for_row 25 "(40,12)"
wait_for_cells 12 40 "Q"
wait_for_cells 12 41 "░"
send M-Right F12
sleep 0.2
wait_for_cells 1 1 "$narrow1"
pass "past a 40-column page's edge the screen shows no page; the cursor and typing stay inside"
save_as NARROWED.ANS
sleep 0.2
[[ $("$E2E_BIN" sauce "$E2E_DIR/NARROWED.ANS") == *"Width:          40 columns"* ]] || fail "the 40-column save's record"
render NARROWED.ANS narrowed.png
[[ $(file "$E2E_DIR/narrowed.png") == *"320 x 384"* ]] || fail "ansilove's picture: $(file "$E2E_DIR/narrowed.png")"
pass "the 40-column page saves at its width"
stop_editor TERM
