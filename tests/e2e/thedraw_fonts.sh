# SPDX-License-Identifier: GPL-2.0-or-later
# TheDraw fonts as a user meets them: a font file in the folder TINTBOX_FONTS
# names, Alt-G lists it and shows its name typed in it, Enter types with it,
# Esc returns, and Alt-U takes back the whole run.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# A block font "E2E", spacing 1: H is three columns by two rows, █ █ over ███.
mkdir -p "$E2E_DIR/fonts"
font="$E2E_DIR/fonts/e2e.tdf"
{
  printf '\x13TheDraw FONTS file\x1a'
  printf '\x55\xaa\x00\xff\x03E2E\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  printf '\x00\x00\x00\x00\x01\x02\x0a\x00'
  for i in $(seq 0 93); do
    if [ "$i" -eq 39 ]; then printf '\x00\x00'; else printf '\xff\xff'; fi
  done
  printf '\x03\x02\xdb \xdb\x0d\xdb\xdb\xdb\x00'
} >"$font"

start_editor TINTBOX_FONTS="$E2E_DIR/fonts"
wait_for_position 40 12

send M-g
wait_for_row 1 'TheDraw fonts'
wait_for_row 4 'E2E           block    e2e.tdf'
wait_for_cells 12 2 '█ █'
wait_for_cells 13 2 '███'
pass "Alt-G lists the font by name, type and file, with its name typed in it"

send Enter
wait_for_row 25 'Press a key in E2E'
send h h
wait_for_cells 12 40 '█ █ █ █'
wait_for_cells 13 40 '███ ███'
wait_for_position 48 12
pass "each H places its glyph and moves on by its width and the spacing"

send Escape
wait_for_row 25 'CURRENT COLOR'
send M-u
wait_for_cells 12 40 '       '
wait_for_cells 13 40 '       '
wait_for_position 40 12
pass "Esc returns, and Alt-U takes back the whole run"
