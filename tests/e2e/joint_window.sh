#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# An editor in the window drawing in a joint beside one in the terminal:
# tintbox join --window hands over to the window's program, real X key
# events there become strokes on the terminal's page, the terminal's
# strokes and cursor (an outline around its cell) show in the window, the
# chat goes both ways, and a font the terminal's user names is the window's.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_display.sh"
need_tools Xvfb xdotool xwd
e2e_init "$1"
printf 'joint\r\n' > "$E2E_DIR/art.ans"
source "$(dirname "$0")/lib_joint.sh"
trap 'kill $SERVER 2>/dev/null; e2e_cleanup; cleanup' EXIT
start_display 1600x1000
start_server

join_in a al
on a; wait_for_row 25 'in art.ans as al' || fail "al is not in the joint: $(cat "$E2E_DIR/al.err")"
"$E2E_BIN" join --window "ws://127.0.0.1:$PORT/art.ans" --nick bo </dev/null >"$DIR/log" 2>&1 &
PID=$!
wait_for_row 25 'bo has joined' || fail "bo's window did not join: $(cat "$DIR/log")"
WID=$(xdotool search --sync --pid "$PID" 2>/dev/null | head -1)
[ -n "$WID" ] || fail "no window appeared"
[ "$(cat "/proc/$PID/comm")" = tintbox-window ] || fail "the join runs in $(cat "/proc/$PID/comm"), not the window's program"
pass "join --window: the window's program is in the joint"

# The pointer is over the centred window, so it has the keys.
xdotool type --delay 40 'from bo'
wait_for_cells 12 40 'from bo' || fail "the window's typing did not reach the terminal's page"
pass "keys typed in the window are strokes for the others"

# al types on row 14, leaving its cursor on a blank cell at (43, 14). The
# window is 1440x800 on this display (scale 2): a cell is 18x32 pixels.
send Down Down; send_text "abc"
wait_for_position 43 14
# The pixel at (x, y) of the window, as RRGGBB.
pixel() {
  xwd -silent -id "$WID" | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
h = struct.unpack(">25I", d[:100])
size, order, bpp, line, ncolors = h[0], h[7], h[11], h[12], h[19]
x, y = int(sys.argv[1]), int(sys.argv[2])
at = size + ncolors * 12 + y * line + x * bpp // 8
print("%06X" % (int.from_bytes(d[at:at + 4], "little" if order == 0 else "big") & 0xFFFFFF))' "$1" "$2"
}
cell_x=$(((43 - 1) * 18)) cell_y=$(((14 - 1) * 32))
deadline=$((SECONDS + E2E_TIMEOUT))
until inside=$(pixel $((cell_x + 8)) $((cell_y + 16))) && edge=$(pixel "$cell_x" "$cell_y") &&
      [ "$edge" = "$(printf '%06X' $((0x$inside ^ 0xFFFFFF)))" ]; do
  [ $SECONDS -lt $deadline ] || fail "al's cursor has no outline in the window: edge $edge, inside $inside"
  sleep 0.1
done
beside=$(pixel $((cell_x - 18)) "$cell_y")
[ "$beside" = "$inside" ] || fail "the cell beside al's cursor is outlined too: $beside, not $inside"
# al's strokes are in the window: the cell of the c is not blank.
lit=$(xwd -silent -id "$WID" | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
h = struct.unpack(">25I", d[:100])
base, line = h[0] + h[19] * 12, h[12]
x0, y0 = int(sys.argv[1]), int(sys.argv[2])
print(len({d[base + y * line + x * 4:base + y * line + x * 4 + 3] for y in range(y0, y0 + 32) for x in range(x0, x0 + 18)}))' \
  $((cell_x - 18)) "$cell_y")
[ "$lit" -ge 2 ] || fail "al's c is not drawn in the window"
pass "the terminal's strokes and cursor (outlined) show in the window"

# The chat: Alt-J in the window, and al's answer.
xdotool key --delay 60 alt+j
sleep 0.4
xdotool type --delay 40 'hello al'
xdotool key --delay 60 Return Escape
wait_for_row 25 'bo: hello al' || fail "the window's chat line did not reach al"
grep -q 'bo (.*) says: hello al' "$SERVE_LOG" || fail "the server did not log bo's chat"
pass "the chat from the window"

# al names the EGA's font (Alt-E's fourth field): the window draws the page
# in its 14-row cells at once, a picture 700 pixels tall centred in the
# window's 800, so that its last 50 rows (the status line's before) are black.
# The lit pixels of the window's rows from y down.
lit_below() {
  xwd -silent -id "$WID" | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
h = struct.unpack(">25I", d[:100])
base, line, width, height = h[0] + h[19] * 12, h[12], h[4], h[5]
print(sum(1 for y in range(int(sys.argv[1]), height) for x in range(width)
          if d[base + y * line + x * 4:base + y * line + x * 4 + 3] != b"\0\0\0"))' "$1"
}
[ "$(lit_below 752)" -gt 0 ] || fail "the window's status line is not at its foot before the font changed"
send M-e
wait_for_row 1 'SAUCE Record' || fail "Alt-E did not open the record"
send Tab Tab Tab; send_text "IBM EGA"; send Enter
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(lit_below 752)" -eq 0 ]; do
  [ $SECONDS -lt $deadline ] || fail "the window did not take al's font: $(lit_below 752) lit pixels below 752"
  sleep 0.2
done
pass "a font another names is the window's at once"

stop_joint_server
grep -q 'from bo' "$E2E_DIR/art.ans" && grep -q 'abc' "$E2E_DIR/art.ans" || fail "the file does not hold both editors' strokes"
pass "the joint's file holds what both drew"
