#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# tintbox hands --window over to tintbox-window: the one beside it when there
# is one, else the one in the directory it is installed to.
set -euo pipefail
program=$1
bindir=$2  # where the build installs its programs
alone=$(mktemp -d)
trap 'rm -rf "$alone"' EXIT
fail() { echo "window program: $*"; exit 1; }

# Run without a display, the window program itself answers.
run() {
  status=0
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$1" --window </dev/null 2>&1 >/dev/null) || status=$?
}

run "$program"
[ "$status" = 2 ] || fail "beside it: exit status $status, not 2"
[[ $err == *"no display for the window"* ]] || fail "beside it, the window program did not answer: $err"

# A tintbox on its own looks in the install directory.
cp "$program" "$alone/tintbox"
if [ -x "$bindir/tintbox-window" ]; then
  run "$alone/tintbox"
  [[ $err == *"no display for the window"* ]] || fail "the installed window program did not answer: $err"
else
  run "$alone/tintbox"
  [ "$status" = 2 ] || fail "alone: exit status $status, not 2"
  [[ $err == *"the window program $bindir/tintbox-window could not be started"* ]] ||
    fail "alone, it did not look in $bindir: $err"
fi
echo "window program: ok"
