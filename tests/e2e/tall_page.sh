#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A page taller than the screen: a 60-row heart-code file loads whole, the
# scrolling keys move the view over it, and after an edit on row 60 saving
# writes the file back with only that cell changed.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# 60 rows as the heart-code writer writes them: "Row NN" in pair A, then a
# tail in pair 0, a line break between rows and none after the last. The
# tails differ from row to row, so that a one-row scroll is cheaper for the
# terminal to do itself than to have every row rewritten.
make_file() {
  local r letters=abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz
  printf '\x030' >"$E2E_DIR/TALL.HTC"
  for r in $(seq 1 60); do
    [ "$r" -gt 1 ] && printf '\r\n\x030' >>"$E2E_DIR/TALL.HTC"
    printf '\x03ARow %02d\x030 of sixty %s' "$r" "${letters:$((r % 26)):50}" >>"$E2E_DIR/TALL.HTC"
  done
}
make_file
cp "$E2E_DIR/TALL.HTC" "$E2E_DIR/ORIGINAL.HTC"

start_editor
send M-l
wait_for_row 12 "Loading a file:"
send_text 'tall.htc'
send Enter
wait_for_row 25 "TALL.HTC"
wait_for_cells 1 1 "Row 01 of sixty"
wait_for_cells 24 1 "Row 24 of sixty"
pass "a 60-row file loads from its top"

# Each key moves the view as the README says, in tmux's own encodings.
for step in "C-Down|2|25|(40,12)" "C-Up|1|24|(40,12)" "M-NPage|24|47|(40,24)" "M-PPage|1|24|(40,24)" \
            "C-End|37|60|(40,60)" "C-Up|36|59|(40,59)" "C-Down|37|60|(40,59)"; do
  IFS='|' read -r key top bottom position <<<"$step"
  send "$key"
  wait_for_cells 1 1 "Row $(printf '%02d' "$top") of sixty"
  wait_for_cells 24 1 "Row $(printf '%02d' "$bottom") of sixty"
  wait_for_row 25 "$position"
done
# What the terminal shows after its scroll-region moves is the page, colours too.
[[ $(row_e 23) == *'Row 59'*' of sixty'* ]] || fail "row 23 after the scrolls: $(row_e 23 | cat -v)"
for r in $(seq 1 24); do
  wait_for_cells "$r" 1 "Row $(printf '%02d' $((36 + r))) of sixty"
done
pass "Ctrl-Up/Down, Alt-PgUp/PgDn and Ctrl-End move the view; the screen shows rows 37..60"

# Overwrite the R of row 60 in its own colours (pair A, ten steps on from
# pair 0), then save over the file in heart code.
for i in $(seq 1 10); do send C-Right; done
send Down Home Insert X
wait_for_cells 24 1 "Xow 60 of sixty"
wait_for_row 25 "( 2,60)"
send M-s
wait_for_row 12 "Saving your new file:"
send_text 'TALL.HTC'
send Enter
wait_for_row 18 "Continue (Y/N)"
send y
wait_for_row 18 "Output format"
send h
wait_for_row 25 "TALL.HTC"
sleep 0.2
# "\x03ARow 60" becomes "\x03AXow 60"; nothing else changes.
expected=$(od -An -tx1 -v "$E2E_DIR/ORIGINAL.HTC" | tr -d ' \n' | sed 's/0341526f77203630/0341586f77203630/')
[[ $expected == *0341586f77203630* ]] || fail "the test's own expectation was not made"
saved=$(od -An -tx1 -v "$E2E_DIR/TALL.HTC" | tr -d ' \n')
[ "$saved" = "$expected" ] || fail "saved bytes differ from the original with one cell changed: $saved"
pass "saving writes the original's bytes with row 60's first cell changed"
