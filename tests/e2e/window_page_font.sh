# SPDX-License-Identifier: GPL-2.0-or-later
# The window draws a page in the font its SAUCE record names and with its
# letter spacing: a row of blocks of an "IBM EGA" page with 8-pixel spacing
# is 8x14 pixels a cell (640x350 for the screen), a page with no record the
# VGA's 9x16; after Alt-E gives the first 9-pixel spacing, 9x14.
set -u
BIN=$(readlink -f "${1:?usage: window_page_font.sh path/to/tintbox}")
. "$(dirname "$0")/lib_display.sh"
need_tools Xvfb xdotool xwd python3
# 1600x1000: the window opens at scale 2 (1440x800).
start_display 1600x1000

# An ANSI row of 80 full blocks in Lightmagenta, with a record naming the
# font and asking for 8-pixel letter spacing (flags bits 1-2: 01), or none.
python3 - <<'PY'
import struct
row = b'\x1b[1;35m' + b'\xdb' * 80 + b'\x1b[0m'
def record(size, font):
    r = b'SAUCE00' + b'blocks'.ljust(35) + b' ' * 40 + b'20240101' + struct.pack('<I', size)
    r += bytes([1, 1]) + struct.pack('<HHHH', 80, 1, 0, 0) + bytes([0, 0x02]) + font.ljust(22, b'\0')
    return r
open('ega.ans', 'wb').write(row + b'\x1a' + record(len(row), b'IBM EGA'))
open('vga.ans', 'wb').write(row)
PY

start() {
  "$BIN" --window "$1" </dev/null >"$DIR/log" 2>&1 &
  PID=$!
  xdotool search --sync --pid "$PID" >/dev/null 2>&1 &
  local search=$!
  for _ in $(seq 100); do kill -0 $search 2>/dev/null || break; sleep 0.1; done
  kill -0 $search 2>/dev/null && { kill $search; fail "no window appeared"; }
  sleep 1
}
stop() {
  kill "$PID" 2>/dev/null
  wait "$PID" 2>/dev/null
  PID=
}
# How many pixels of the display are Lightmagenta (FF55FF, the same in
# either byte order), reading the X dump's lines pixel by pixel.
magenta() {
  xwd -silent -root | python3 -c '
import struct, sys
b = sys.stdin.buffer.read()
f = struct.unpack(">25I", b[:100])
header, width, height, bits, perLine, ncolors = f[0], f[4], f[5], f[11], f[12], f[19]
size, data = bits // 8, b[header + 12 * ncolors:]
n = 0
for y in range(height):
    line = data[y * perLine:(y + 1) * perLine]
    n += sum(1 for x in range(0, width * size, size) if line[x:x + 3] == b"\xff\x55\xff")
print(n)'
}

start vga.ans
got=$(magenta)
[ "$got" -eq $((720 * 16 * 4)) ] || fail "a page with no record: $got magenta pixels, not 720x16 at scale 2"
stop
echo "ok: a page with no record is drawn in the VGA's 9x16 cells"

start ega.ans
got=$(magenta)
[ "$got" -eq $((640 * 14 * 4)) ] || fail "an IBM EGA page of 8-pixel spacing: $got magenta pixels, not 640x14 at scale 2"
echo "ok: an IBM EGA page of 8-pixel spacing is drawn in 8x14 cells"
# Alt-E: letter spacing (the sixth field) one step left, from 8 pixels to
# "not set", which is the VGA's 9.
xdotool key --delay 60 alt+e Down Down Down Down Down Left Return
sleep 1
got=$(magenta)
[ "$got" -eq $((720 * 14 * 4)) ] || fail "after Alt-E set no letter spacing: $got magenta pixels, not 720x14 at scale 2"
stop
echo "ok: the record's dialog changes the cells' width at once"
