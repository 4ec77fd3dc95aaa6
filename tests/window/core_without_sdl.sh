#!/usr/bin/env bash
# The core library and the core's test program must not need SDL: no SDL
# symbol in the library, no SDL library in the test program's link.
set -euo pipefail
core=$1
tests=$2
if nm -A "$core" 2>/dev/null | grep -q ' [UT] SDL_'; then
  echo "the core library refers to SDL:"; nm -A "$core" | grep ' [UT] SDL_' | head
  exit 1
fi
if ldd "$tests" | grep -i 'libSDL'; then
  echo "the core's test program links SDL"
  exit 1
fi
nm "$core" | grep -q ' T .*ClearPage' || { echo "no symbols read from $core"; exit 1; }
echo "core without SDL: ok"
