# SPDX-License-Identifier: GPL-2.0-or-later
# Limits the system sets on the program: a save that would pass the file-size
# limit says so in the dialog and leaves the old file as it was, and the
# editor goes on.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# A full page of heart code, about 2 KB: far over a limit of 1000 bytes.
{
  printf '\003A'
  for r in $(seq 1 24); do
    printf '%080d' 0 | tr 0 '#'
    [ "$r" -lt 24 ] && printf '\r\n'
  done
} >"$E2E_DIR/BIG.HTC"
cp "$E2E_DIR/BIG.HTC" "$E2E_DIR/before"

start_editor limits=--fsize=1000
send M-l
wait_for_row 12 "Loading a file:"
send_text 'big.htc'
send Enter
wait_for_row 25 "BIG.HTC"
send M-s
wait_for_row 12 "Saving your new file:"
send_text 'big.htc'
send Enter
wait_for_row 18 "File already exists."
send y
wait_for_row 18 "Output format"
send h
wait_for_row 18 "Not saved: over the file size limit.  Press a key."
cmp -s "$E2E_DIR/BIG.HTC" "$E2E_DIR/before" || fail "the old file was changed"
ls -A "$E2E_DIR" | grep -q '^\.tintbox-' && fail "a temporary file was left: $(ls -A "$E2E_DIR")"
send F12
wait_for_row 25 "CURRENT COLOR"
pass "a save over the file-size limit is refused in the dialog; the old file stays"

send M-x
wait_for_cells 12 34 " YES "
send Enter
[ "$(wait_exit)" = 0 ] || fail "the editor did not go on to a normal exit after the refused save"
check_restored
pass "the editor went on after the refused save"
