# SPDX-License-Identifier: GPL-2.0-or-later
# Full screen in the window on an X display with no window manager (nothing
# answers a request for full screen there): Alt-Enter makes the window cover
# the display and the picture grows to the scale that fits; Alt-Enter again
# gives back the window's place and size and the picture's. --full-screen
# starts so, also where a window manager that has gone left its name behind.
set -u
BIN=$(readlink -f "${1:?usage: window_full_screen.sh path/to/tintbox}")
. "$(dirname "$0")/lib_display.sh"
need_tools Xvfb xdotool xwd xprop
# 2200x1250: the window opens at scale 2 (1440x800, room left for a title
# bar), and the whole display holds scale 3 (2160x1200).
start_display 2200x1250

WID=
start() {
  "$BIN" --window "$@" </dev/null >"$DIR/log" 2>&1 &
  PID=$!
  xdotool search --sync --pid "$PID" >/dev/null 2>&1 &
  local search=$!
  for _ in $(seq 100); do kill -0 $search 2>/dev/null || break; sleep 0.1; done
  kill -0 $search 2>/dev/null && { kill $search; fail "no window appeared"; }
  WID=$(xdotool search --pid "$PID" | head -1)
}
stop() {
  kill "$PID" 2>/dev/null
  wait "$PID" 2>/dev/null
  PID=
}
keys() { xdotool key --delay 40 "$@"; sleep 0.5; }
# The window's place and size on the display, as WIDTHxHEIGHT+X+Y.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}
# How many bytes of the whole display's picture are not black.
lit() { xwd -silent -root | tr -d '\000' | wc -c; }

start
# The start-up title takes about 3.6 s and ends in the tip box.
sleep 4.5
keys space
xdotool type --delay 40 'Full screen with no window manager'
sleep 0.5
windowed=$(geometry)
[ "$windowed" = "1440x800+380+225" ] || fail "the window opened at $windowed, not 1440x800+380+225"
before=$(lit)
keys alt+Return
full=$(geometry)
[ "$full" = "2200x1250+0+0" ] || fail "full screen on left the window at $full, not covering the 2200x1250 display"
on=$(lit)
# Scale 3 for 2: 2.25 times the lit pixels.
[ "$on" -ge $((before * 2)) ] || fail "full screen on did not enlarge the picture: $on lit bytes, $before before"
echo "ok: full screen on covers the display and draws the picture at scale 3"
keys alt+Return
back=$(geometry)
[ "$back" = "$windowed" ] || fail "full screen off left the window at $back, not $windowed"
keys Right
off=$(lit)
[ "$off" -ge $((before * 9 / 10)) ] && [ "$off" -le $((before * 11 / 10)) ] ||
  fail "after full screen off the picture is not its old self: $off lit bytes, $before before"
echo "ok: full screen off gives back the window's place, size and picture"
stop

# A window manager that has gone can leave its name on the root window,
# naming a window that is gone too: still none answers.
xprop -root -f _NET_SUPPORTING_WM_CHECK 32x -set _NET_SUPPORTING_WM_CHECK 0x3fffff0 ||
  fail "the root window's property could not be set"
start --full-screen
sleep 4.5
full=$(geometry)
[ "$full" = "2200x1250+0+0" ] || fail "--full-screen started at $full, not covering the display"
keys space
keys alt+Return
back=$(geometry)
[ "$back" = "1440x800+380+225" ] || fail "full screen off after --full-screen left the window at $back"
echo "ok: --full-screen covers the display, Alt-Enter gives the window its own size"
