#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Two editors drawing in one joint that tintbox serve holds: strokes both
# ways, the other's cursor, undo sent as the cells it puts back, the chat,
# the record, a lost server tried again with the page kept, and the file
# saved on stop.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

printf 'joint\r\n' > "$E2E_DIR/art.ans"
source "$(dirname "$0")/lib_joint.sh"
trap 'kill $SERVER 2>/dev/null; e2e_cleanup' EXIT
start_server

# Two panes, one editor each.
join_in a al
join_in b bo

on b; wait_for_row 25 'in art.ans as bo' || fail "bo is not in the joint: $(cat "$E2E_DIR/bo.err")"
on a; wait_for_row 25 'bo has joined' || fail "al was not told that bo joined: $(cat "$E2E_DIR/al.err")"
# Once the notice is gone, the file name's place says the joint and how many are in it.
wait_for_row 25 'art.ans 2'
on b
wait_for_row 1 'joint' || fail "the joint's canvas is not the page"
pass "both editors show the joint's canvas"

on a; send_text "abc"
on b; wait_for_cells 12 40 'abc' || fail "al's strokes did not reach bo"
send Down Down
send_text "xyz"
on a; wait_for_cells 14 40 'xyz' || fail "bo's strokes did not reach al"
pass "strokes both ways"

# bo's cursor, just after xyz, shows reversed on al's screen.
deadline=$((SECONDS + E2E_TIMEOUT))
until row_e 14 | grep -q $'xyz\e\\[30m\e\\[47m\|xyz\e\\[30;47m'; do
  [ $SECONDS -lt $deadline ] || fail "bo's cursor is not shown on al's page: $(row_e 14 | cat -v)"
  sleep 0.05
done
pass "the other's cursor shows on the page"

# al's undo takes back al's own typing, for both.
on a; send M-u
wait_for_cells 12 40 '   ' || fail "al's undo did not take back abc"
on b; wait_for_cells 12 40 '   ' || fail "al's undo did not reach bo"
[ "$(cells 14 40 3)" = "xyz" ] || fail "al's undo took bo's strokes too"
pass "undo sends the cells it puts back, and only the user's own"

# The chat: al writes, bo reads it as a notice.
on a; send M-j
wait_for_row 4 'Chat in art.ans' || fail "Alt-J did not open the chat"
send_text "hello bo"; send Enter; send Escape
on b; wait_for_row 25 'al: hello bo' || fail "the chat line did not reach bo"
grep -q 'al (.*) says: hello bo' "$SERVE_LOG" || fail "the server did not log the chat"
pass "chat"

# al's record, from the record dialog: a title, a font, bright backgrounds
# and 9-pixel letters, for bo's page and the joint's file.
on a; send M-e
wait_for_row 1 'SAUCE Record' || fail "Alt-E did not open the record"
# Over a dialog the status line still says the joint, not the file's name.
wait_for_row 25 'art.ans 2' || fail "under a dialog the status line lost the joint: $(row 25)"
send_text "Joint piece"; send Tab Tab Tab; send_text "Amiga Topaz 1+"; send Tab Space Tab Space Space
wait_for_row 9 '9 pixels' || fail "the letter spacing did not come to 9 pixels: $(row 9)"
send Enter
on b; wait_for_row 25 'al set the letters 9 pixels apart' || fail "al's letter spacing did not reach bo"
send M-e
wait_for_row 3 'Joint piece' || fail "bo's page has not al's title: $(row 3)"
wait_for_row 6 'Amiga Topaz 1+' || fail "bo's page has not al's font: $(row 6)"
wait_for_row 8 'on: bright backgrounds' || fail "bo's page has not al's bright backgrounds: $(row 8)"
wait_for_row 9 '9 pixels' || fail "bo's page has not al's letter spacing: $(row 9)"
send Escape
pass "the record, font, letter spacing and bright backgrounds sent"

# The server goes: both keep their pages, bo draws meanwhile; it comes back
# on the same port, and the joint's canvas is the page again.
stop_joint_server
on b; wait_for_row 25 'the joint is lost' || fail "bo was not told the joint is lost"
[ "$(cells 14 40 3)" = "xyz" ] || fail "bo's page was not kept"
send Up Up Up Up; send_text "away"
start_server "$PORT" 2
# Back in: the joint's canvas, without what bo drew meanwhile, is the page.
wait_for_cells 10 43 '    ' || fail "the joint's canvas is not bo's page again"
wait_for_row 25 'art.ans 2' || fail "bo and al are not both back"
send M-u
wait_for_cells 10 43 'away' || fail "undo did not give back what bo drew while away"
on a; wait_for_cells 10 43 'away' || fail "what bo drew while away, sent by undo, did not reach al"
pass "a lost joint: page kept, tried again, nothing lost"

stop_joint_server
grep -q 'away' "$E2E_DIR/art.ans" && grep -q 'xyz' "$E2E_DIR/art.ans" || fail "the file does not hold the joint's canvas"
record=$("$E2E_BIN" sauce "$E2E_DIR/art.ans")
grep -q '^Title: *Joint piece$' <<<"$record" && grep -q '^iCE colours: *on' <<<"$record" &&
  grep -q '^Font name: *Amiga Topaz 1+$' <<<"$record" && grep -q '^Letter spacing: *9 pixels$' <<<"$record" ||
  fail "the file does not hold the joint's record: $record"
pass "the canvas is saved to the file on stop"
