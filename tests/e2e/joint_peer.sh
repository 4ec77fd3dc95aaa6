#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Two editors in a joint that the scene's own Node.js joint server holds, on
# the loopback: the canvas it sends at connection (its compressed runs) is
# the page, strokes go both ways through it, the record, bright
# backgrounds, the font and its letter spacing reach its canvas and a later
# joiner, the chat and a leave are told, and the file it saves holds what
# was drawn.
#
# The server is a peer, not part of TINTBOX: the test runs only when
# TINTBOX_PEER_SERVER names a checkout of it (the folder holding
# app/server.js) with its modules installed there
# (npm install --no-save ws minimist upng-js discord.js), and node is on the
# PATH; else it is skipped (exit status 77).
source "$(dirname "$0")/lib.sh"
PEER=${TINTBOX_PEER_SERVER:-}
if [ -z "$PEER" ] || [ ! -f "$PEER/app/server.js" ] || ! command -v node >/dev/null; then
  echo "skipped: no peer server (set TINTBOX_PEER_SERVER to its checkout, with node installed)"
  exit 77
fi
e2e_init "$1"
source "$(dirname "$0")/lib_joint.sh"

printf '\033[1;33mjoint\033[0m\r\n' > "$E2E_DIR/art.ans"
PEER_LOG="$E2E_DIR/peer.log"
PORT=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# The server's own module, started on the file; SIGTERM closes its joint,
# which saves the canvas to the file.
(cd "$E2E_DIR" && exec node -e '
  const server = require(process.argv[1] + "/app/server");
  server.start_joint({file: "art.ans", server_port: Number(process.argv[2]), quiet: false})
    .then((path) => console.log(path + " listening"));
  process.on("SIGTERM", () => { server.close(); process.exit(0); });' "$(readlink -f "$PEER")" "$PORT" \
  >"$PEER_LOG" 2>&1) &
SERVER=$!
trap 'kill $SERVER 2>/dev/null; e2e_cleanup' EXIT
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -q 'listening' "$PEER_LOG"; do
  [ $SECONDS -lt $deadline ] || fail "the peer server did not start: $(cat "$PEER_LOG")"
  sleep 0.05
done


join_in a al
on a; wait_for_row 25 'in art.ans as al' || fail "al is not in the joint: $(cat "$E2E_DIR/al.err")"
wait_for_cells 1 1 'joint' || fail "the peer's canvas is not the page"
[[ $(row_e 1) == *$'\e[1;33m'* || $(row_e 1) == *$'\e[93m'* ]] || fail "the canvas's colours were lost: $(row_e 1 | cat -v)"
pass "the peer's canvas, from its compressed runs, is the page"

send_text "abc"
send M-e
wait_for_row 1 'SAUCE Record' || fail "Alt-E did not open the record"
send_text "Peer piece"; send Tab Tab Tab; send_text "Amiga Topaz 1+"; send Tab Space Tab Space Space
wait_for_row 9 '9 pixels' || fail "the letter spacing did not come to 9 pixels: $(row 9)"
send Enter
# A second editor joins later: the peer's canvas now holds al's strokes and record.
join_in b bo
on b; wait_for_row 25 'in art.ans as bo' || fail "bo is not in the joint: $(cat "$E2E_DIR/bo.err")"
wait_for_cells 12 40 'abc' || fail "the peer's canvas did not keep al's strokes"
send M-e
wait_for_row 3 'Peer piece' || fail "the peer's canvas did not keep al's title"
wait_for_row 6 'Amiga Topaz 1+' || fail "the peer's canvas did not keep al's font: $(row 6)"
wait_for_row 8 'on: bright backgrounds' || fail "the peer's canvas did not keep al's bright backgrounds"
wait_for_row 9 '9 pixels' || fail "the peer's canvas did not keep al's letter spacing: $(row 9)"
send Escape
pass "strokes, the record, the font and bright backgrounds kept by the peer"

on a; wait_for_row 25 'bo has joined' || fail "al was not told that bo joined"
on b; send Down Down; send_text "xyz"
on a; wait_for_cells 14 40 'xyz' || fail "bo's strokes did not reach al through the peer"
on a; send_text "def"
on b; wait_for_cells 12 43 'def' || fail "al's strokes did not reach bo through the peer"
pass "strokes both ways through the peer"

on b; send M-j
wait_for_row 4 'Chat in art.ans' || fail "Alt-J did not open the chat"
send_text "hello al"; send Enter; send Escape
on a; wait_for_row 25 'bo: hello al' || fail "bo's chat line did not reach al"
on b; send M-x; send Y Enter
on a; wait_for_row 25 'bo has left' || fail "al was not told that bo left"
pass "chat, join and leave"

kill -TERM "$SERVER"; wait "$SERVER"
on a; wait_for_row 25 'the joint is lost' || fail "al was not told the joint is lost"
grep -q 'abc' "$E2E_DIR/art.ans" && grep -q 'def' "$E2E_DIR/art.ans" && grep -q 'xyz' "$E2E_DIR/art.ans" ||
  fail "the peer's file does not hold the strokes"
"$E2E_BIN" sauce "$E2E_DIR/art.ans" | grep -q '^Title: *Peer piece$' || fail "the peer's file does not hold the title"
pass "the peer saved what was drawn"
