# A terminal smaller than 80x25 shows a message until it is large enough
# again, and the page comes back untouched; SIGTSTP gives the terminal back
# and SIGCONT takes it again and repaints.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

start_editor
send 'art'
wait_for_cells 12 40 "art"

tmx resize-window -t "$E2E_NAME" -x 60 -y 20
wait_for_row 0 "TINTBOX needs 80x25."
wait_for_row 0 "This terminal is 60x20."
send 'Z'   # kept for later, not lost
tmx resize-window -t "$E2E_NAME" -x 80 -y 25
wait_for_cells 12 40 "artZ"
wait_for_row 25 "CURRENT COLOR"
pass "too small a terminal shows a message; the page comes back"

stop_editor TSTP
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(tmx display -p -t "$E2E_TARGET" '#{alternate_on} #{cursor_flag}')" = "0 1" ]; do
  [ $SECONDS -lt $deadline ] || fail "SIGTSTP did not give the terminal back"
  sleep 0.05
done
pass "SIGTSTP gives the terminal back"

stop_editor CONT
wait_for_cells 12 40 "artZ"
wait_for_row 25 "CURRENT COLOR"
[ "$(tmx display -p -t "$E2E_TARGET" '#{alternate_on}')" = 1 ] || fail "not on the alternate screen after SIGCONT"
send '!'
wait_for_cells 12 40 "artZ!"
pass "SIGCONT takes the terminal again and repaints"

send M-x; wait_for_cells 12 34 " YES "
send Enter
[ "$(wait_exit)" = 0 ] || fail "exit status"
check_restored
