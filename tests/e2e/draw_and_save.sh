#!/usr/bin/env bash
# A real use of roomwise: a new plan at the default size, one line drawn with the number
# pad, saved as HOUSE on the save screen, then Alt-X and X. The saved file must be the
# header at scale code 1, that line and the end marker, byte for byte, and the program
# must end with exit code 0, its farewell the only line it leaves on the terminal.
set -u
source "$(dirname "$0")/lib.bash"

e2e_start "${1:?usage: draw_and_save.sh path/to/roomwise}"

# The editor starts at (319, 239) with speed 11: a pad step is 12 pixels.
e2e_keys 1
sleep 0.3
e2e_keys Escape
sleep 0.3
e2e_keys l
e2e_pad 6 6 6 2 2
e2e_keys l
e2e_keys alt+s
sleep 0.5
e2e_keys h o u s e Return
sleep 0.5
e2e_keys alt+x
sleep 0.3
e2e_keys x
e2e_wait_end
[ "$rc" -eq 0 ] || fail "roomwise ended with code $rc, expected 0"

{
  e2e_record 11 0 0 0 0
  e2e_record 0 319 239 355 263
  e2e_record 9 0 0 0 0
} >"$work/expected.PLN"

[ -f "$work/HOUSE.PLN" ] || fail "no HOUSE.PLN was saved"
cmp "$work/expected.PLN" "$work/HOUSE.PLN" || {
  echo "--- expected:"
  od -A d -t u1 "$work/expected.PLN" | head -20
  echo "--- saved:"
  od -A d -t u1 "$work/HOUSE.PLN" | head -20
  fail "HOUSE.PLN is not the plan that was drawn"
}
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise drew a line, saved it as HOUSE.PLN and ended with code 0"
