# SPDX-License-Identifier: GPL-2.0-or-later
# Pasting art: a bracketed paste of several lines through tmux lays each line
# out from the column where the paste began, cut at column 80, running no
# command; a paste whose end never comes is over after a second.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

start_editor
wait_for_position 40 12

# To column 70 of row 5.
send PgUp
for i in 1 2 3 4; do send Down; done
send End
for i in 1 2 3 4 5 6 7 8 9 10; do send Left; done
wait_for_position 70 5

# Three lines: box characters, a line longer than the eleven columns left,
# and one holding what would be commands if typed (Esc, Alt-X, a tab).
long='0123456789ABCDEFGHIJ'
printf '┌─┐x\n%s\n\033xq\tr' "$long" > "$E2E_DIR/paste.txt"
tmx load-buffer -b art "$E2E_DIR/paste.txt"
tmx paste-buffer -p -b art -t "$E2E_TARGET"
wait_for_cells 7 70 'xqr '
wait_for_cells 5 70 '┌─┐x'
wait_for_cells 6 70 '0123456789A'
wait_for_cells 6 69 ' '
wait_for_cells 7 69 ' '
wait_for_position 73 7
[[ $(row 1) == *"Files"* ]] && fail "the Esc in the paste opened the menus"
[[ $(row 0) == *"Exit"* ]] && fail "the Alt-X in the paste asked to leave"
pass "a three-line paste at column 70: each line from column 70, cut at column 80, no command run"

# Keys typed after the paste act again: Enter goes one row down, keeping the column.
send Enter
wait_for_position 73 8
pass "keys typed after the paste act as keys"

# A paste start that never ends: a second later, keys act again.
send Home
wait_for_position 1 8
tmx send-keys -t "$E2E_TARGET" -l $'\e[200~ab'
wait_for_cells 8 1 'ab'
sleep 1.3
send Down
wait_for_position 3 9
send_text 'c'
wait_for_cells 9 3 'c'
pass "an unended paste is over after a second: Down moves and c is typed"
