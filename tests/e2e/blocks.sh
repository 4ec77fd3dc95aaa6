# SPDX-License-Identifier: GPL-2.0-or-later
# Block mode as a user meets it: Alt-B marks a block, which shows on Blue; C
# slides an outline of it over the page and Enter drops the copy there.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

start_editor
wait_for_position 40 12

# "AB" in Lightcyan on Black at (40,12); the cursor goes back to its A.
send C-Right
send_text 'AB'
wait_for_position 42 12
send Left Left
wait_for_position 40 12

send M-b
wait_for_row 25 '  (40,12)  │ Move cursor to the upper left block and press [SPACE]-[ESC] quits'
[[ $(row_e 25) == *$'\e[92mMove cursor to the upper left block and press \e[94m[\e[97mSPACE\e[94m]'* ]] ||
  fail "first-corner prompt colours: $(row_e 25 | cat -v)"
send Space
wait_for_row 25 'Move cursor to the lower right block and press [SPACE]-[ESC] quits'
send Right Down
# Two columns by two rows, on Blue, each cell in its own fore colour.
deadline=$((SECONDS + E2E_TIMEOUT))
until [[ $(row_e 13) == *$'\e[44m  \e[40m'* ]]; do
  [ $SECONDS -lt $deadline ] || fail "row 13 of the block is not highlighted: $(row_e 13 | cat -v)"
  sleep 0.05
done
[[ $(row_e 12) == *$'\e[96m\e[44mAB\e[37m\e[40m'* ]] || fail "AB is not Lightcyan on Blue: $(row_e 12 | cat -v)"
pass "the marked block shows on Blue in its own colours"

send Space
wait_for_row 25 'Copy Move Fill Text Erase Delete Replace -[ESC] quits'
send c
wait_for_row 25 'Move block to a position and press [ENTER] to copy   -[ESC] quits'
send Right Right Right Down Down
wait_for_position 43 14
[[ $(row_e 14) == *$'\e[44m  \e[40m'* && $(row_e 12) != *$'\e[44m'* ]] ||
  fail "the outline did not travel: $(row_e 12 | cat -v) / $(row_e 14 | cat -v)"
pass "the outline follows the cursor keys and the status line shows its corner"

send Enter
wait_for_row 25 'CURRENT COLOR'
wait_for_cells 14 43 'AB'
wait_for_cells 12 40 'AB'
for r in 12 13 14 15; do
  [[ $(row_e $r) != *$'\e[44m'* ]] || fail "row $r still highlighted: $(row_e $r | cat -v)"
done
[[ $(row_e 14) == *$'\e[96mAB'* ]] || fail "the copy is not Lightcyan: $(row_e 14 | cat -v)"
[ "$(cells 15 43 2)" = "  " ] || fail "row 15 changed: '$(cells 15 43 2)'"
wait_for_position 43 14
send_text 'x'
wait_for_cells 14 43 'xAB'
pass "Enter copies the block there in its colours and leaves the cursor on its corner"
