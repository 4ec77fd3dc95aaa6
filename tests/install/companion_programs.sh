#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# tintbox hands --window over to tintbox-window, and join and serve over to
# tintbox-joint: the one beside it when there is one, else the one in the
# directory it is installed to. The terminal's program itself maps neither
# SDL nor the WebSocket and TLS libraries, and the joint's program no SDL.
set -euo pipefail
program=$1
bindir=$2  # where the build installs its programs
alone=$(mktemp -d)
trap 'rm -rf "$alone"' EXIT
fail() { echo "companion programs: $*"; exit 1; }

# Run without a display, the window program itself answers; join without an
# address, the joint program does.
run() {
  status=0
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$@" </dev/null 2>&1 >/dev/null) || status=$?
}
# companion NAME WORD ARGS ANSWER: WORD names it in the fault.
check() {
  local name=$1 word=$2 args=$3 answer=$4
  run "$program" $args
  [ "$status" = 2 ] || fail "$name beside it: exit status $status, not 2"
  [[ $err == *"$answer"* ]] || fail "beside it, $name did not answer: $err"
  cp "$program" "$alone/tintbox"
  run "$alone/tintbox" $args
  if [ -x "$bindir/$name" ]; then
    [[ $err == *"$answer"* ]] || fail "the installed $name did not answer: $err"
  else
    [ "$status" = 2 ] || fail "$name alone: exit status $status, not 2"
    [[ $err == *"the $word program $bindir/$name could not be started"* ]] ||
      fail "alone, it did not look for $name in $bindir: $err"
  fi
}
check tintbox-window window --window "no display for the window"
check tintbox-joint joint join "join takes an address"
check tintbox-joint joint "serve --port" "--port needs"

libraries=$(ldd "$program")
for library in libSDL2 libwebsockets libssl libcrypto; do
  if grep -q "$library" <<<"$libraries"; then fail "tintbox links $library"; fi
done
# The joint's program serves where no display libraries are: the window's
# program joins in the window itself.
if ldd "$(dirname "$program")/tintbox-joint" | grep -q libSDL2; then fail "tintbox-joint links libSDL2"; fi
echo "companion programs: ok"
