# SPDX-License-Identifier: GPL-2.0-or-later
# Colour pairs and character sets as a user meets them: Ctrl-Right then
# typing, the colour dialog, Ctrl-F2 and F1, and the character-set dialog.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

start_editor
wait_for_position 40 12

# Ctrl-Right steps to Lightcyan on Black; what is typed next takes it.
send C-Right
send_text 'Q'
wait_for_position 41 12
[[ $(row_e 12) == *$'\e[96mQ'* ]] || fail "Q is not Lightcyan on Black: $(row_e 12 | cat -v)"
pass "Ctrl-Right then typing gives Lightcyan on Black"

# Alt-A lists the 36 pairs, each painted in its own colours.
send M-a
wait_for_row 1 ' Select Current Colors '
[[ $(row_e 20) == *$'\e[31m\e[43m   Red on Brown'* ]] || fail "Red on Brown label: $(row_e 20 | cat -v)"
[[ $(row_e 20) == *$'\e[97m\e[46m   White on Cyan'* ]] || fail "White on Cyan label: $(row_e 20 | cat -v)"
wait_for_row 23 'Color: 01'
send Down
wait_for_row 23 'Color: 02'
send Escape
wait_for_cells 1 1 "        "
wait_for_cells 12 39 " Q "
[[ $(row_e 25) == *$'\e[96m\e[40m CURRENT COLOR '* ]] || fail "Esc did not restore the colours"
pass "the colour dialog lists the pairs in their colours; Esc puts everything back"

# Ctrl-F2 shows the double-line set; F1 types its first character.
send C-F2
wait_for_row 25 '1╔ 2╗ 3╚ 4╝ 5═ 6║ 7╠ 8╣ 9╩ 10╦'
send F1
wait_for_position 42 12
wait_for_cells 12 39 " Q╔ "
pass "Ctrl-F2 shows the double lines and F1 types ╔"

# Alt-F opens the set dialog; Alt-F7 jumps to set 17 and Enter keeps it.
send M-f
wait_for_row 1 ' Select Function Key Character Set '
wait_for_row 21 'ALT=F9'
send M-F7
wait_for_row 25 '1! 2@ 3# 4$ 5% 6^ 7& 8* 9( 10)'
wait_for_row 19 '↕  17   !  @'
send Enter
wait_for_cells 1 1 "        "
wait_for_cells 12 39 " Q╔ "
send F2
wait_for_cells 12 39 " Q╔@ "
pass "Alt-F7 in the set dialog makes set 17 current"
