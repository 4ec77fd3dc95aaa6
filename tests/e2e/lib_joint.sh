# SPDX-License-Identifier: GPL-2.0-or-later
# What the joint's end-to-end tests share (after lib.sh and e2e_init):
#
#   start_server [PORT [N]]   # tintbox serve $E2E_DIR/art.ans (any free port: 0);
#                             # sets SERVER and PORT once the log says it serves (the Nth time)
#   stop_joint_server         # SIGTERM, and waits for it to save and end
#   join_in SESSION NICK      # an editor in the terminal joining, in a tmux session of its own
#   on SESSION                # the pane the next helpers work on

SERVE_LOG="$E2E_DIR/serve.log"
SERVER=
start_server() {
  "$E2E_BIN" serve "$E2E_DIR/art.ans" --port "${1:-0}" 2>>"$SERVE_LOG" &
  SERVER=$!
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until PORT=$(grep -so 'on port [0-9]*' "$SERVE_LOG" | tail -1 | grep -o '[0-9]*$') && [ -n "$PORT" ] &&
        [ "$(grep -c 'on port' "$SERVE_LOG")" -ge "${2:-1}" ]; do
    [ $SECONDS -lt $deadline ] || fail "the server did not start: $(cat "$SERVE_LOG")"
    sleep 0.05
  done
}
stop_joint_server() { kill -TERM "$SERVER"; wait "$SERVER"; }

join_in() {
  tmx new-session -d -s "$1" -x 80 -y 25 \
    "env LANG=C.UTF-8 $(printf '%q' "$E2E_BIN") join ws://127.0.0.1:$PORT/art.ans --nick $2 2>$E2E_DIR/$2.err; sleep 30"
}
on() { E2E_TARGET="$1:0.0"; }
