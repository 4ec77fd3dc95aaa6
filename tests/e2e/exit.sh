# SPDX-License-Identifier: GPL-2.0-or-later
# Alt-X asks " EXIT TO DOS "; Enter on YES ends the program with status 0
# and gives the terminal back.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

start_editor
send 'abc'
wait_for_cells 12 40 "abc"
send M-x
wait_for_row 10 " EXIT TO DOS "
wait_for_cells 12 34 " YES "
wait_for_cells 12 41 " no "
# YES is highlighted (White on Cyan), no is not.
[[ $(row_e 12) == *$'\e[97m\e[46m YES '* ]] || fail "YES not highlighted: $(row_e 12 | cat -v)"
pass "the exit question"

# "no" keeps the program and its page.
send Right Enter
wait_for_cells 12 40 "abc"
[[ $(row 10) != *"EXIT TO DOS"* ]] || fail "the question stayed"
pass "no keeps the page"

send M-x
wait_for_cells 12 34 " YES "
send Enter
status=$(wait_exit)
[ "$status" = 0 ] || fail "exit status $status"
check_restored
pass "YES ends with status 0 and the terminal restored"
