# SPDX-License-Identifier: GPL-2.0-or-later
# The window on a virtual X display: started from no terminal it opens by
# itself, real X key events (text, Alt, Enter) and a mouse click reach the
# page and a save, and a display that goes away leaves the rescue file.
set -u
BIN=$(readlink -f "${1:?usage: window.sh path/to/tintbox}")
. "$(dirname "$0")/lib_display.sh"
need_tools Xvfb xdotool xwd
start_display 1600x1000

# No --window: standard input is no terminal and there is a display.
"$BIN" </dev/null >"$DIR/log" 2>&1 &
PID=$!
xdotool search --sync --pid "$PID" >/dev/null 2>&1 &
SEARCH=$!
for _ in $(seq 100); do kill -0 $SEARCH 2>/dev/null || break; sleep 0.1; done
kill -0 $SEARCH 2>/dev/null && { kill $SEARCH; fail "no window appeared"; }

# The pointer is over the centred window, so it has the keys. Keys typed
# during the title wait for their turn.
keys() { xdotool key --delay 40 "$@"; sleep 0.3; }
keys space
xdotool type --delay 40 'Window!'
keys ctrl+Right
xdotool type --delay 40 'ok'
keys alt+s
xdotool type --delay 40 'WIN.HTC'
keys Return
keys h
for _ in $(seq 100); do [ -s "$DIR/WIN.HTC" ] && break; sleep 0.1; done
[ -s "$DIR/WIN.HTC" ] || fail "Alt-S did not save WIN.HTC (files: $(ls "$DIR"))"
# Heart code: the text, then a colour code byte before the colour change.
grep -q 'Window!' "$DIR/WIN.HTC" || fail "the typed text is not in the saved file"
grep -q $'\x03.ok' "$DIR/WIN.HTC" || fail "Ctrl-Right did not change the colour: $(od -c "$DIR/WIN.HTC" | head -3)"
echo "ok: the window started by itself; typed text, Ctrl-Right and Alt-S reached a saved file"

# A real click of the X pointer on cell (10, 3) puts the cursor there: the
# window is 1440x800 (scale 2) on this display, 9x16 pixels a cell at scale 1.
WID=$(xdotool search --pid "$PID" | head -1)
xdotool mousemove --window "$WID" $((9 * 2 * 9 + 9)) $((16 * 2 * 2 + 16)) click 1
sleep 0.3
xdotool type --delay 40 'M'
keys alt+s
xdotool type --delay 40 'CLICK.HTC'
keys Return
keys h
for _ in $(seq 100); do [ -s "$DIR/CLICK.HTC" ] && break; sleep 0.1; done
[ -s "$DIR/CLICK.HTC" ] || fail "Alt-S did not save CLICK.HTC"
row3=$(sed -n 3p "$DIR/CLICK.HTC" | sed 's/\x03.//g' | tr -d '\r')
[ "$row3" = "         M" ] || fail "the click did not put the cursor on (10, 3): row 3 is '$row3'"
echo "ok: an X mouse click put the cursor on its cell"
cp "$DIR/CLICK.HTC" "$DIR/WIN.HTC"

# Full screen on and off with no window manager: the window shows the whole
# picture again, not black with the changed cells only.
lit() { xwd -silent -id "$WID" | od -An -v -tu1 | tr -s ' ' '\n' | grep -vc '^0*$'; }
before=$(lit)
keys alt+Return
sleep 0.5
keys alt+Return
sleep 0.5
keys Right
after=$(lit)
[ "$after" -ge $((before * 9 / 10)) ] || fail "after full screen on and off the window is dark: $after lit bytes, $before before"
echo "ok: full screen on and off redraws the whole window"

# The display goes away: the page is rescued.
kill "$XPID"
XPID=
for _ in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$PID" 2>/dev/null && fail "the program outlived its display"
PID=
[ -s "$DIR/RESCUE.HTC" ] || fail "no rescue file after the display went away"
cmp -s "$DIR/WIN.HTC" "$DIR/RESCUE.HTC" || fail "the rescue file differs from the page"
grep -q 'RESCUE.HTC' "$DIR/log" || fail "the rescue was not reported"
echo "ok: a lost display left the page in RESCUE.HTC"
