#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Saves a colourful page as ANSI in the real editor, then shows the file,
# converted from CP437 to UTF-8, in a plain terminal pane: every cell's
# character and colours must match the editor's page. The same file must
# render with ansilove into a 640-pixel-wide picture.
# Usage: files_ansi.sh path/to/tintbox
set -euo pipefail

BIN=$(realpath "$1")
WORK=$(mktemp -d)
SOCKET="$WORK/tmux.socket"  # a tmux server of our own
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset TMUX COLORTERM

tm() { tmux -S "$SOCKET" "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  # The editor hung up by the server's end may still be writing its rescue file.
  local i
  for i in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "$WORK" 2>/dev/null && break
    sleep 0.2
  done
  return 0
}
trap cleanup EXIT

fail() {
  echo "files_ansi: $*" >&2
  exit 1
}

# Waits until a pane's screen contains a text; $1 pane, $2 text, $3 seconds,
# $4 a key to send now and then meanwhile (to close a start-up box), if any.
wait_for() {
  local pane=$1 text=$2 seconds=$3 nudge=${4:-} i
  for ((i = 0; i < seconds * 10; i++)); do
    tm has-session -t "$pane" 2>/dev/null || fail "the $pane pane has exited"
    tm capture-pane -p -t "$pane" | grep -qF -- "$text" && return 0
    if [[ -n $nudge && $((i % 20)) -eq 19 ]]; then tm send-keys -t "$pane" "$nudge"; fi
    sleep 0.1
  done
  tm capture-pane -p -t "$pane" >&2 || true
  fail "timed out waiting for '$text' in $pane"
}

# Reads `capture-pane -e` output and prints rows 1..24 as one line per cell,
# "row col|glyph|fore|back", with the PC's colour numbers. The terminal's
# default colours are Lightgray on Black, as on the PC; bold lifts a dark
# foreground to its bright form, as ANSI viewers show it; cells the pane
# never wrote are blank cells.
declare -a ANSI_TO_PC=(0 4 2 6 1 5 3 7)
declare -A RGB_TO_PC=(
  [0,0,0]=0 [0,0,170]=1 [0,170,0]=2 [0,170,170]=3 [170,0,0]=4 [170,0,170]=5 [170,85,0]=6 [170,170,170]=7
  [85,85,85]=8 [85,85,255]=9 [85,255,85]=10 [85,255,255]=11 [255,85,85]=12 [255,85,255]=13 [255,255,85]=14
  [255,255,255]=15
)
cells() {
  local row=0 col line i n ch seq fg=-1 bg=-1 bold=0 f b
  local -a p
  while IFS= read -r line && ((row < 24)); do
    ((row += 1))
    col=0 i=0 n=${#line}
    while ((i < n)); do
      ch=${line:i:1}
      if [[ $ch == $'\e' ]]; then
        seq=${line:i+2}
        seq=${seq%%m*}
        ((i += ${#seq} + 3))
        IFS=';' read -r -a p <<<"${seq:-0}"
        local k=0
        while ((k < ${#p[@]})); do
          local v=${p[k]:-0}
          case $v in
            0) fg=-1 bg=-1 bold=0 ;;
            1) bold=1 ;;
            22) bold=0 ;;
            3[0-7]) fg=${ANSI_TO_PC[v - 30]} ;;
            39) fg=-1 ;;
            4[0-7]) bg=${ANSI_TO_PC[v - 40]} ;;
            49) bg=-1 ;;
            9[0-7]) fg=$((ANSI_TO_PC[v - 90] + 8)) ;;
            10[0-7]) bg=$((ANSI_TO_PC[v - 100] + 8)) ;;
            38 | 48)
              local c
              if [[ ${p[k + 1]} == 5 ]]; then
                c=${p[k + 2]}
                ((c < 8)) && c=${ANSI_TO_PC[c]} || c=$((ANSI_TO_PC[c - 8] + 8))
                ((k += 2))
              else
                c=${RGB_TO_PC[${p[k + 2]},${p[k + 3]},${p[k + 4]}]:-99}
                ((k += 4))
              fi
              if [[ $v == 38 ]]; then fg=$c; else bg=$c; fi
              ;;
          esac
          ((k += 1))
        done
        continue
      fi
      ((col += 1, i += 1))
      f=$fg b=$bg
      ((f < 0)) && f=7
      ((b < 0)) && b=0
      ((bold && f < 8)) && ((f += 8))
      printf '%d %d|%s|%d|%d\n' "$row" "$col" "$ch" "$f" "$b"
    done
    while ((col < 80)); do
      ((col += 1))
      printf '%d %d| |7|0\n' "$row" "$col"
    done
  done
}

# --- The editor: a page in all 36 colour pairs, with CP437 glyphs. ---
cd "$WORK"
tm new-session -d -s editor -x 80 -y 25 "cd '$WORK' && '$BIN'"
wait_for editor "NEW_FILE.000" 20 Home
tm send-keys -t editor PgUp Home
letters=ABCDEFGHIJKLMNOPQRSTUVWXYZ
for ((pair = 0; pair < 36; pair++)); do
  # A letter and a coloured space in each pair, then the next pair.
  tm send-keys -t editor -l "${letters:pair % 26:1} "
  tm send-keys -t editor C-Right
done
tm send-keys -t editor Enter Home
glyphs=("═║╔╗" "╚╝█▓" "▒░▀▄" "éÇü¢" "½«»≡" "±÷°√" "ⁿ²■·")
for g in "${glyphs[@]}"; do
  tm send-keys -t editor -l "$g"
  tm send-keys -t editor C-Right C-Right C-Right C-Right C-Right
done
tm send-keys -t editor Down Down Down End
tm send-keys -t editor -l "Z"
tm send-keys -t editor PgDn Home
tm send-keys -t editor -l "the end"
wait_for editor "the end" 10
sleep 0.3
tm capture-pane -p -e -N -t editor >"$WORK/editor.capture"
cells <"$WORK/editor.capture" >"$WORK/editor.cells"

colours=$(cut -d'|' -f3,4 "$WORK/editor.cells" | sort -u | wc -l)
((colours >= 30)) || fail "the page shows only $colours colour combinations"

# --- Save it as ANSI. ---
tm send-keys -t editor M-s
wait_for editor "Saving your new file:" 10
tm send-keys -t editor -l "art.ans"
tm send-keys -t editor Enter
wait_for editor "Output format:" 10
tm send-keys -t editor a
for ((i = 0; i < 100; i++)); do
  [[ -s "$WORK/ART.ANS" ]] && ! tm capture-pane -p -t editor | grep -qF "Output format:" && break
  sleep 0.1
done
[[ -s "$WORK/ART.ANS" ]] || fail "ART.ANS was not written"
wait_for editor "ART.ANS" 10
sleep 0.3
tm capture-pane -p -e -N -t editor | cells >"$WORK/after.cells"
diff -q "$WORK/editor.cells" "$WORK/after.cells" >/dev/null || fail "the page on the screen changed after saving"

# --- The file in a plain pane. ---
iconv -f CP437 -t UTF-8 "$WORK/ART.ANS" >"$WORK/art.txt" || fail "iconv could not convert ART.ANS"
tm new-session -d -s plain -x 80 -y 25 "cat '$WORK/art.txt'; exec sleep 600"
wait_for plain "the end" 10
sleep 0.3
tm capture-pane -p -e -N -t plain | cells >"$WORK/plain.cells"
if ! diff "$WORK/editor.cells" "$WORK/plain.cells" >"$WORK/cells.diff"; then
  head -20 "$WORK/cells.diff" >&2
  fail "the plain pane differs from the editor's page"
fi

# --- ansilove renders it 80 columns of 8 pixels wide. ---
ansilove -q -o "$WORK/art.png" "$WORK/ART.ANS" >/dev/null 2>&1 || fail "ansilove failed"
signature=$(od -An -tx1 -N8 "$WORK/art.png" | tr -d ' \n')
[[ $signature == 89504e470d0a1a0a ]] || fail "ansilove did not write a PNG"
width=$(od -An -tu1 -j16 -N4 "$WORK/art.png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
[[ $width == 640 ]] || fail "the PNG is $width pixels wide, not 640"

echo "files_ansi: ok ($colours colour combinations, $(wc -c <"$WORK/ART.ANS") bytes)"
