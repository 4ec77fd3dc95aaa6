# SPDX-License-Identifier: GPL-2.0-or-later
# Typing and moving show on the page and on the status line with their
# colours; SIGTERM gives the terminal back as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

start_editor
wait_for_position 40 12
send 'Hi' Left
wait_for_position 41 12
wait_for_cells 12 40 "Hi"
# Lightred position on Blue on the status line, Yellow separators, Lightgreen set characters.
[[ $(row_e 25) == *$'\e[91m(41,12)'* ]] || fail "status line colours: $(row_e 25 | cat -v)"
[[ $(row_e 25) == *$'\e[44m'* ]] || fail "status line background: $(row_e 25 | cat -v)"
[[ $(row_e 25) == *$'\e[93m│'* && $(row_e 25) == *$'1\e[92m┌'* ]] || fail "status line: $(row_e 25 | cat -v)"
send C-c
wait_for_cells 12 41 "♥"
pass "typing, moving and colours"

stop_editor TERM
status=$(wait_exit)
[ "$status" != 0 ] || fail "SIGTERM ended with status 0"
check_restored
pass "SIGTERM restored the terminal (status $status)"

# The same in 24-bit colour: the VGA palette, exactly.
stop_server
start_editor COLORTERM=truecolor
send 'x'
wait_for_cells 12 40 "x"
[[ $(row_e 25) == *'38;2;255;85;85'* || $(row_e 25) == *'38:2::255:85:85'* ]] || fail "24-bit status: $(row_e 25 | cat -v)"
[[ $(row_e 25) == *'48;2;0;0;170'* || $(row_e 25) == *'48:2::0:0:170'* ]] || fail "24-bit background: $(row_e 25 | cat -v)"
stop_editor HUP
wait_exit >/dev/null
check_restored
pass "24-bit colours; SIGHUP restored the terminal"
