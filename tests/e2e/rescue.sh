# SPDX-License-Identifier: GPL-2.0-or-later
# A page is never lost: a hang-up, a termination, a crash or a closed pane
# leaves it in a rescue file that loads back exactly, colours included.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# Types a colourful page and saves a reference copy of it as heart code.
draw_page() {
  start_editor
  send Home PgUp 'Rescue me'
  send C-Right C-Right
  send Enter Home 'in yellow'
  send C-Right C-Right
  send PgDn End '!'
  wait_for_cells 2 1 "in yellow"
  wait_for_cells 24 80 "!"
  send M-s
  wait_for_row 12 "Saving your new file:"
  send_text 'REF.HTC'
  send Enter
  wait_for_row 18 "Output format"
  send 'h'
  wait_for_row 25 "REF.HTC"
  [ -s "$E2E_DIR/REF.HTC" ] || fail "the reference copy was not saved"
}

# After the program ended: the rescue file holds exactly the reference bytes.
check_rescued() {
  local name=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  while [ ! -s "$E2E_DIR/$name" ] && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
  [ -s "$E2E_DIR/$name" ] || fail "no $name after $2 (files: $(ls "$E2E_DIR"))"
  cmp -s "$E2E_DIR/REF.HTC" "$E2E_DIR/$name" || fail "$name differs from the page after $2"
}

draw_page
stop_editor HUP
status=$(wait_exit)
[ "$status" != 0 ] || fail "SIGHUP ended with status 0"
check_restored
check_rescued RESCUE.HTC SIGHUP
pass "SIGHUP rescued the page into RESCUE.HTC (status $status)"

# The rescue file loads back with Alt-L to the same screen, colours included.
stop_server
rm -f "$E2E_DIR/status" "$E2E_DIR/stty"
start_editor
send M-l
wait_for_row 12 "Loading a file:"
send_text 'rescue.htc'
send Enter
wait_for_row 25 "RESCUE.HTC"
wait_for_cells 2 1 "in yellow"
loaded=$(tmx capture-pane -p -e -t "$E2E_TARGET" | sed -n '1,24p')
send M-l
wait_for_row 12 "Loading a file:"
send_text 'ref.htc'
send Enter
wait_for_row 25 "REF.HTC"
reference=$(tmx capture-pane -p -e -t "$E2E_TARGET" | sed -n '1,24p')
[ "$loaded" = "$reference" ] || fail "the rescued page does not load back as the page"
[[ $(row_e 2) == *$'\e[93min yellow'* || $(row_e 2) == *'33min yellow'* ]] || fail "colours lost: $(row_e 2 | cat -v)"
pass "RESCUE.HTC loads back to the page, colours included"

# A second rescue never replaces the first: it takes the next number.
stop_editor TERM
wait_exit >/dev/null
check_restored
check_rescued RESCUE1.HTC "SIGTERM with RESCUE.HTC taken"
pass "SIGTERM rescued into RESCUE1.HTC and left RESCUE.HTC alone"

for case in SEGV kill-pane; do
  stop_server
  rm -f "$E2E_DIR"/RESCUE*.HTC "$E2E_DIR/status" "$E2E_DIR/stty" "$E2E_DIR/REF.HTC"
  draw_page
  if [ "$case" = SEGV ]; then
    stop_editor SEGV
    status=$(wait_exit)
    [ "$status" != 0 ] || fail "SIGSEGV ended with status 0"
    check_restored
  else
    pid=$(editor_pid)
    tmx kill-pane -t "$E2E_TARGET" 2>/dev/null || tmx kill-server
    deadline=$((SECONDS + E2E_TIMEOUT))
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    kill -0 "$pid" 2>/dev/null && fail "the editor outlived its pane"
  fi
  check_rescued RESCUE.HTC "$case"
  pass "$case rescued the page"
done

# A blank page leaves no rescue file.
stop_server
rm -f "$E2E_DIR"/RESCUE*.HTC "$E2E_DIR/status" "$E2E_DIR/stty"
start_editor
stop_editor TERM
wait_exit >/dev/null
ls "$E2E_DIR"/RESCUE*.HTC >/dev/null 2>&1 && fail "a blank page was rescued"
pass "a blank page writes no rescue file"

# Nor does a hang-up during the start-up title, before the page is shown.
stop_server
rm -f "$E2E_DIR"/RESCUE*.HTC "$E2E_DIR/status" "$E2E_DIR/stty"
tmx new-session -d -s "$E2E_NAME" -x 80 -y 25 "cd '$E2E_DIR' && exec '$E2E_BIN'" || fail "tmux did not start"
deadline=$((SECONDS + E2E_TIMEOUT))
until pid=$(pgrep -P "$(tmx display -p -t "$E2E_TARGET" '#{pane_pid}')" 2>/dev/null || tmx display -p -t "$E2E_TARGET" '#{pane_pid}'); [ -n "$pid" ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
sleep 0.3
kill -HUP "$pid"
while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
ls "$E2E_DIR"/RESCUE*.HTC >/dev/null 2>&1 && fail "a hang-up during the title wrote a rescue file"
pass "a hang-up during the title writes no rescue file"
