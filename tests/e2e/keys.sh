# The keys of the main loop reach their commands through tmux, with tmux's
# extended-keys off and on, checked through what each command shows.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

for extended in off on; do
  start_editor extended-keys=$extended
  wait_for_position 40 12

  # Cursor keys, Home, End, PgUp, PgDn and Enter.
  send Right;  wait_for_position 41 12
  send Left;   wait_for_position 40 12
  send Up;     wait_for_position 40 11
  send Down;   wait_for_position 40 12
  send Home;   wait_for_position 1 12
  send End;    wait_for_position 80 12
  send PPage;  wait_for_position 80 1
  send NPage;  wait_for_position 80 24
  send Enter;  wait_for_position 80 24
  send Up Up Enter; wait_for_position 80 23
  pass "[$extended] cursor keys, Home, End, PgUp, PgDn, Enter"

  # Typing, Del, Backspace, Ins.
  send Home PPage 'abc'; wait_for_position 4 1
  wait_for_cells 1 1 "abc "
  send Home DC;          wait_for_cells 1 1 "bc "
  send Right BSpace;     wait_for_cells 1 1 "c "
  wait_for_position 1 1
  send IC 'X';           wait_for_cells 1 1 "X "     # overwrite replaces c
  send IC Home 'Y';      wait_for_cells 1 1 "YX "    # insert pushes X right
  pass "[$extended] typing, Del, Backspace, Ins"

  # Control characters are typed: Ctrl-C is ♥ and does not end the program,
  # Ctrl-Z is → and does not suspend it.
  send C-c C-z;          wait_for_cells 1 1 "Y♥→X"
  pass "[$extended] Ctrl-C and Ctrl-Z are characters"

  # A lone Esc is told from Alt: Esc, then x a moment later, opens the menus
  # (x means nothing there) instead of asking to exit; Esc closes them.
  send End; wait_for_position 80 1
  send Escape; sleep 0.3; send 'x'
  wait_for_row 1 "Files"
  sleep 0.3
  [[ $(tmx capture-pane -p -t "$E2E_TARGET") != *"EXIT TO DOS"* ]] || fail "Esc then x was taken as Alt-X"
  send Escape; wait_for_cells 1 1 "Y♥→X "
  wait_for_cells 1 80 " "
  pass "[$extended] Esc then x is not Alt-X"

  # Pasted text is typed, an escape sequence inside it moves nothing.
  send Home Down; wait_for_position 1 2
  tmx set-buffer -b e2e $'\e[Ax\e[B'
  tmx paste-buffer -p -b e2e -t "$E2E_TARGET"
  wait_for_cells 2 1 "[Ax[B"
  wait_for_position 6 2
  pass "[$extended] bracketed paste types characters"

  # Alt-B: block mode asks for the first corner on row 25; Esc leaves it.
  send M-b; wait_for_row 25 "Move cursor to the upper left block"
  send Escape; wait_for_row 25 "CURRENT COLOR"
  pass "[$extended] Alt-B"

  # Alt-C asks; Esc keeps the page, Enter (on YES) clears it.
  send M-c; wait_for_row 0 "Do you want to clear this page"
  send Escape; wait_for_cells 1 1 "Y♥→X"
  send M-c; wait_for_row 0 "Do you want to clear this page"
  send Enter; wait_for_position 40 12
  wait_for_cells 1 1 "    "
  pass "[$extended] Alt-C"

  # Alt-X asks; Enter leaves with status 0.
  send M-x; wait_for_cells 12 34 " YES "
  send Enter
  status=$(wait_exit)
  [ "$status" = 0 ] || fail "exit status $status"
  check_restored
  pass "[$extended] Alt-X"
  tmx kill-server
done
