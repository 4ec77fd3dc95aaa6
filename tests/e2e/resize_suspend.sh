# SPDX-License-Identifier: GPL-2.0-or-later
# A terminal smaller than 80x25 shows a message until it is large enough
# again, and the page comes back untouched. SIGTSTP gives the terminal back
# and SIGCONT takes it again and repaints; when nobody could continue the
# editor (it is the terminal's own command, and the stop is dropped), it takes
# the terminal back at once and goes on.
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

# The pane runs the editor under a shell without job control: the stop of
# such an orphaned process group never happens.
stop_editor TSTP
sleep 0.5
send '!'
wait_for_cells 12 40 "artZ!"
[ "$(tmx display -p -t "$E2E_TARGET" '#{alternate_on}')" = 1 ] ||
  fail "not on the alternate screen after a SIGTSTP that stopped nothing"
stty -F "$(tmx display -p -t "$E2E_TARGET" '#{pane_tty}')" -a | grep -qw -- -icanon ||
  fail "the terminal is in line mode after a SIGTSTP that stopped nothing"
pass "SIGTSTP that cannot stop the editor leaves it editing, in its own modes"

send M-x; wait_for_cells 12 34 " YES "
send Enter
[ "$(wait_exit)" = 0 ] || fail "exit status"
check_restored

# Under an interactive shell with job control the stop happens, and fg
# continues the editor.
stop_server
tmx new-session -d -s "$E2E_NAME" -x 80 -y 25 "env PS1='$ ' bash --norc --noprofile -i" || fail "tmux did not start"
tmx set -g escape-time 0 >/dev/null
wait_for_row 1 '$'
send_text "cd '$E2E_DIR' && '$E2E_BIN'"
send Enter
wait_for_editing_screen
send 'art'
wait_for_cells 12 40 "art"
pid=$(editor_pid)
stop_editor TSTP
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(tmx display -p -t "$E2E_TARGET" '#{alternate_on} #{cursor_flag} #{mouse_button_flag}#{mouse_sgr_flag}')" = "0 1 00" ]; do
  [ $SECONDS -lt $deadline ] || fail "SIGTSTP did not give the terminal (and its mouse) back"
  sleep 0.05
done
wait_for_row 0 "Stopped"
[ "$(awk '{print $3}' "/proc/$pid/stat")" = T ] || fail "the editor is not stopped"
pass "SIGTSTP gives the terminal back and stops the editor"

send_text 'fg'
send Enter
wait_for_cells 12 40 "art"
wait_for_row 25 "CURRENT COLOR"
[ "$(tmx display -p -t "$E2E_TARGET" '#{alternate_on} #{mouse_button_flag}#{mouse_sgr_flag}')" = "1 11" ] ||
  fail "not on the alternate screen with mouse reports after fg"
send '!'
wait_for_cells 12 40 "art!"
pass "SIGCONT takes the terminal again and repaints"

send M-x; wait_for_cells 12 34 " YES "
send Enter
deadline=$((SECONDS + E2E_TIMEOUT))
while kill -0 "$pid" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "the editor did not end"
  sleep 0.05
done
[ "$(tmx display -p -t "$E2E_TARGET" '#{alternate_on} #{cursor_flag}')" = "0 1" ] || fail "terminal not restored"
