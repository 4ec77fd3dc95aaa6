#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The core library, the core's test program and the terminal's program must
# not need SDL: no SDL symbol in the library, no SDL library in the links.
set -euo pipefail
core=$1
tests=$2
program=$3
# The library may hold link-time-optimisation objects, which gcc-nm reads.
nm=nm
command -v gcc-nm >/dev/null && nm=gcc-nm
symbols=$($nm -A "$core" 2>/dev/null)
[[ $symbols == *ClearPage* ]] || { echo "no symbols read from $core"; exit 1; }
if grep ' [UT] SDL_' <<<"$symbols" | head -5 | grep .; then
  echo "the core library refers to SDL"
  exit 1
fi
for linked in "$tests" "$program"; do
  if ldd "$linked" | grep -i 'libSDL'; then
    echo "$linked links SDL"
    exit 1
  fi
done
echo "core without SDL: ok"
