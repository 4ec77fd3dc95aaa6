# SPDX-License-Identifier: GPL-2.0-or-later
# Every key of the main loop and of the draw-mode loop reaches its command
# through tmux, with tmux's extended-keys off and on, each checked through
# what its command shows. The same keys run once in the main loop and once in
# draw mode (where only the cursor keys and Alt-D act differently).
#
# What tmux sends: `send-keys` hands the pane the same bytes with
# extended-keys off and on for every key used here (F-keys and cursor keys
# with their xterm modifier forms, Alt as an Esc prefix, Ctrl-letters as
# control bytes); tmux uses its extended form (CSI u) only for keys that have
# no legacy one, such as Ctrl-Tab or Ctrl-Enter, which the editor does not
# bind. The decoder test covers those forms and the ones other terminals send.
# Ctrl-H, Ctrl-I and Ctrl-M arrive as the bytes of Backspace, Tab and Enter,
# as on the PC, so they act as those keys and cannot type their glyphs.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

BLANK_ROW=$(printf '%80s' '')

# Polls until the coloured row N (SGR sequences kept) holds a text.
wait_for_row_e() {
  local n=$1 text=$2 deadline=$((SECONDS + E2E_TIMEOUT)) got
  while [ $SECONDS -lt $deadline ]; do
    got=$(row_e "$n")
    [[ $got == *"$text"* ]] && return 0
    sleep 0.05
  done
  fail "row $n never showed '$(cat -v <<<"$text")' (last: '$(cat -v <<<"$got")')"
}

# The whole screen now, and a wait until it is exactly that again: a dialog
# that closes must give back everything it covered.
snapshot() { SNAPSHOT=$(tmx capture-pane -p -t "$E2E_TARGET"); }
wait_for_snapshot() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) got
  while [ $SECONDS -lt $deadline ]; do
    got=$(tmx capture-pane -p -t "$E2E_TARGET")
    [ "$got" = "$SNAPSHOT" ] && return 0
    sleep 0.05
  done
  diff <(echo "$SNAPSHOT") <(echo "$got") | head -20
  fail "$1: the screen did not come back"
}

# A key that opens something showing a text in a row, then the command that
# closes it (the rest of the arguments); the screen must be as before.
opens_and_closes() {
  local what=$1 key=$2 n=$3 text=$4
  shift 4
  snapshot
  send "$key"
  wait_for_row "$n" "$text"
  "$@"
  wait_for_snapshot "$what"
}

# The file dialogs' cancel word.
type_done() { send_text 'done!'; send Enter; }

# The first two characters of each set, as the status line shows them after
# Ctrl-F1..F10 (sets 1..10) and Alt-F1..F10 (sets 11..20).
SET_STARTS=("1┌ 2┐" "1╔ 2╗" "1╒ 2╕" "1╓ 2╖" "1░ 2▒" "1┼ 2╬" "1☺ 2☻" "1↑ 2↓" "1« 2»" "1α 2ß"
            "1π 2±" "1Ç 2ç" "1ê 2ë" "1â 2ä" "1ô 2ö" "11 22" "1! 2@" "1_ 2-" "1\" 2;" "1U 2Z")

run_keys() {
  local extended=$1 loop=$2 tag="[extended-keys $1, $2 loop]"
  start_editor extended-keys="$extended"
  wait_for_position 40 12

  if [ "$loop" = main ]; then
    # Cursor keys, Home, End, PgUp, PgDn and Enter move without drawing.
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
    [[ $(tmx capture-pane -p -t "$E2E_TARGET" | sed -n 1,24p | tr -d ' \n') == "" ]] || fail "a cursor key drew"
    pass "$tag cursor keys, Home, End, PgUp, PgDn, Enter"

    # Alt-D switches draw mode on (Right then draws ─ where the cursor is)
    # and off again (Right only moves).
    send PPage NPage Home; wait_for_position 1 24
    send M-d Right; wait_for_cells 24 1 "─ "
    wait_for_position 1 24
    send M-d Right; wait_for_position 2 24
    wait_for_cells 24 1 "─ "
    pass "$tag Alt-D in the main loop"
    send Home DC; wait_for_cells 24 1 " "
  else
    # Alt-D, then the cursor keys draw lines that join: the first Right only
    # draws where the cursor is, a turn redraws the cell as a corner, the
    # next key moves.
    send M-d Right Right Down Down
    wait_for_cells 12 40 "─┐"
    wait_for_cells 13 40 " │"
    wait_for_position 41 13
    send Left Left
    wait_for_cells 13 40 "─┘"
    wait_for_position 40 13
    send Up Up
    wait_for_cells 12 40 "├┐"
    wait_for_cells 13 40 "└┘"
    wait_for_position 40 12
    pass "$tag draw mode: the cursor keys draw joined lines"

    # Alt-D leaves draw mode (Right moves, draws nothing); Alt-D again
    # enters it (Left turns and redraws the cell).
    send M-d Right; wait_for_position 41 12
    wait_for_cells 12 40 "├┐"
    send M-d Left Left
    wait_for_cells 12 40 "┬┐"
    wait_for_position 40 12
    pass "$tag Alt-D leaves and enters draw mode"

    # Home, End, PgUp, PgDn and Enter move without drawing.
    send Home;   wait_for_position 1 12
    send End;    wait_for_position 80 12
    send PPage;  wait_for_position 80 1
    send NPage;  wait_for_position 80 24
    send Enter;  wait_for_position 80 24
    send PPage Enter; wait_for_position 80 2
    send Home Enter; wait_for_position 1 3
    wait_for_cells 12 40 "┬┐"
    [[ $(tmx capture-pane -p -t "$E2E_TARGET" | sed -n '1,11p;14,24p' | tr -d ' \n') == "" ]] ||
      fail "Home, End, PgUp, PgDn or Enter drew"
    pass "$tag Home, End, PgUp, PgDn, Enter in draw mode"
  fi

  # F1..F10 type the current set's characters.
  send PPage Home; wait_for_position 1 1
  send F1 F2 F3 F4 F5 F6 F7 F8 F9 F10
  wait_for_cells 1 1 "┌┐└┘─│├┤┴┬ "
  wait_for_position 11 1
  pass "$tag F1..F10"

  # Ctrl-F1..F10 and Alt-F1..F10 make sets 1..20 current; F10 then types the
  # last character of set 20.
  local i
  for i in 2 3 4 5 6 7 8 9 10 1; do
    send "C-F$i"; wait_for_row 25 "│ ${SET_STARTS[$((i - 1))]} "
  done
  for i in 1 2 3 4 5 6 7 8 9 10; do
    send "M-F$i"; wait_for_row 25 "│ ${SET_STARTS[$((i + 9))]} "
  done
  send F10; wait_for_cells 1 1 "┌┐└┘─│├┤┴┬Y "
  send C-F1; wait_for_row 25 "│ 1┌ 2┐ "
  pass "$tag Ctrl-F1..F10 and Alt-F1..F10"

  # Ctrl-Right and Ctrl-Left step the colour pair: the sample on the status
  # line takes it; from the first pair Ctrl-Left wraps to the last.
  send C-Right; wait_for_row_e 25 $'\e[96m\e[40m CURRENT COLOR '
  send C-Left C-Left; wait_for_row_e 25 $'\e[97m\e[46m CURRENT COLOR '
  send C-Right
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [[ $(row_e 25) == *$'\e[46m CURRENT COLOR'* ]]; do
    [ $SECONDS -lt $deadline ] || fail "Ctrl-Right did not wrap to the first pair"
    sleep 0.05
  done
  [[ $(row_e 25) != *$'\e[96m\e[40m CURRENT COLOR'* ]] || fail "Ctrl-Right went to the second pair"
  pass "$tag Ctrl-Left, Ctrl-Right"

  # Ctrl-letters (and Ctrl-\ ] ^ _) are typed as their glyphs: Ctrl-C is ♥
  # and does not end the program, Ctrl-Z is → and does not suspend it.
  # Ctrl-H is Backspace, Ctrl-M is Enter.
  send PPage Home Enter; wait_for_position 1 2
  send C-a C-b C-c C-d C-e C-f C-g C-j C-k C-l C-n C-o C-p C-q C-r C-s C-t C-u C-v C-w C-x C-y C-z \
    'C-\' 'C-]' 'C-^' 'C-_'
  wait_for_cells 2 1 "☺☻♥♦♣♠•◙♂♀♫☼►◄↕‼¶§▬↨↑↓→∟↔▲▼ "
  wait_for_position 28 2
  send C-h; wait_for_cells 2 26 "▲ "
  wait_for_position 27 2
  send C-m; wait_for_position 27 3
  pass "$tag Ctrl-letters typed as glyphs, Ctrl-H, Ctrl-M"

  # Typing, Del, Backspace, Tab and Shift-Tab in insert and overwrite mode, Ins.
  send Home; wait_for_position 1 3
  send 'abc'; wait_for_cells 3 1 "abc "
  send Home DC; wait_for_cells 3 1 "bc "
  send X BSpace; wait_for_cells 3 1 "bc "
  wait_for_position 1 3
  send Tab; wait_for_cells 3 1 "     bc "        # insert mode: five spaces
  wait_for_position 6 3
  send BTab; wait_for_position 1 3
  send IC Y; wait_for_cells 3 1 "Y    bc "         # overwrite
  send Tab; wait_for_position 7 3                 # overwrite: Tab only moves
  send Z; wait_for_cells 3 1 "Y    bZ "
  send IC BTab; wait_for_position 3 3
  send W; wait_for_cells 3 1 "Y W   bZ "       # insert pushes the rest right
  pass "$tag typing, Del, Backspace, Tab, Shift-Tab, Ins"

  # Alt-= and Alt-minus insert and delete the cursor column, Alt-I and
  # Alt-Y a row; the cursor stays.
  send PPage Home; wait_for_position 1 1
  send M-=; wait_for_cells 1 1 " ┌┐└┘"
  send M--; wait_for_cells 1 1 "┌┐└┘─"
  send M-i; wait_for_cells 1 1 "     "
  wait_for_cells 2 1 "┌┐└┘─"
  wait_for_cells 3 1 "☺☻♥"
  send M-y; wait_for_cells 1 1 "┌┐└┘─"
  wait_for_cells 2 1 "☺☻♥"
  wait_for_position 1 1
  pass "$tag Alt-=, Alt-minus, Alt-I, Alt-Y"

  # Dialogs. Alt-] ends the colour, set and tab dialogs as Esc does.
  opens_and_closes "Alt-A" M-a 1 " Select Current Colors " send 'M-]'
  opens_and_closes "Alt-A" M-a 1 " Select Current Colors " send Escape
  opens_and_closes "Alt-F" M-f 1 " Select Function Key Character Set " send 'M-]'
  opens_and_closes "Alt-T" M-t 10 " Tab Setup " send 'M-]'
  opens_and_closes "Alt-T" M-t 10 " Tab Setup " send Escape
  pass "$tag Alt-A, Alt-F, Alt-T, closed by Esc and Alt-]"

  # Alt-] with a key typed at once after it, in one read: the dialog ends and
  # the key is typed.
  send M-t; wait_for_row 10 " Tab Setup "
  send 'M-]' Z; wait_for_cells 1 1 "Z┌┐└┘"
  wait_for_position 2 1
  send BSpace; wait_for_cells 1 1 "┌┐└┘─"
  pass "$tag Alt-] then a key at once"

  # Esc opens the menu bar; Esc closes it.
  opens_and_closes "Esc" Escape 1 "Files        Options" send Escape
  pass "$tag Esc opens the menus"

  # The block-letter fonts ask for a letter on row 25; Esc and Alt-] quit.
  opens_and_closes "Ctrl-PgDn" C-NPage 25 "Press an alphabetic key in little font" send Escape
  opens_and_closes "Ctrl-PgUp" C-PPage 25 "Press an alphabetic key in shadow font" send 'M-]'
  opens_and_closes "Ctrl-Home" C-Home 25 "Press an alphabetic key in medium font" send 'M-]'
  pass "$tag Ctrl-PgDn, Ctrl-PgUp, Ctrl-Home"

  # Alt-B asks for the first corner; Alt-D takes it as Space does, and
  # Alt-] quits as Esc does.
  snapshot
  send M-b; wait_for_row 25 "Move cursor to the upper left block"
  send M-d; wait_for_row 25 "Move cursor to the lower right block"
  send 'M-]'; wait_for_snapshot "Alt-B"
  opens_and_closes "Alt-B" M-b 25 "Move cursor to the upper left block" send Escape
  pass "$tag Alt-B"

  # The file dialogs; DONE! leaves each.
  opens_and_closes "Alt-S" M-s 12 "Saving your new file:" type_done
  opens_and_closes "Alt-L" M-l 12 "Loading a file:" type_done
  opens_and_closes "Alt-V" M-v 12 "How to view a file:" type_done
  pass "$tag Alt-S, Alt-L, Alt-V"

  # The about box and the quick reference.
  opens_and_closes "Alt-Q" M-q 8 " ABOUT " send q
  opens_and_closes "Alt-H" M-h 3 "Quick Reference Command Sheet" send q
  pass "$tag Alt-Q, Alt-H"

  # A lone Esc is told from Alt: Esc, then x a moment later, opens the menus
  # (x means nothing there) instead of asking to exit; Esc closes them.
  snapshot
  send Escape; sleep 0.3; send 'x'
  wait_for_row 1 "Files"
  sleep 0.3
  [[ $(tmx capture-pane -p -t "$E2E_TARGET") != *"EXIT TO DOS"* ]] || fail "Esc then x was taken as Alt-X"
  send Escape; wait_for_snapshot "Esc then x"
  pass "$tag Esc then x is not Alt-X"

  # Pasted text is typed, an escape sequence inside it moves nothing.
  send PPage Home Enter Enter Enter; wait_for_position 1 4
  tmx set-buffer -b e2e $'\e[Ax\e[B'
  tmx paste-buffer -p -b e2e -t "$E2E_TARGET"
  wait_for_cells 4 1 "[Ax[B "
  wait_for_position 6 4
  pass "$tag bracketed paste types characters"

  # Alt-C asks; Esc keeps the page, Enter (on YES) clears it, and in draw
  # mode also ends it: Right then only moves.
  snapshot
  send M-c; wait_for_row 0 "Do you want to clear this page"
  send Escape; wait_for_snapshot "Alt-C, Esc"
  send M-c; wait_for_row 0 "Do you want to clear this page"
  send Enter; wait_for_position 40 12
  wait_for_cells 1 1 "$BLANK_ROW"
  wait_for_cells 12 1 "$BLANK_ROW"
  send Right; wait_for_position 41 12
  wait_for_cells 12 1 "$BLANK_ROW"
  pass "$tag Alt-C"

  # Alt-X asks; Enter leaves with status 0.
  send M-x; wait_for_cells 12 34 " YES "
  send Enter
  local status
  status=$(wait_exit)
  [ "$status" = 0 ] || fail "exit status $status"
  check_restored
  pass "$tag Alt-X"
  stop_server
}

for extended in off on; do
  run_keys "$extended" main
  run_keys "$extended" draw
done
