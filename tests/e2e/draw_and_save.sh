#!/usr/bin/env bash
# A real use of roomwise: a new plan at the default size, one line drawn with the number
# pad, saved as HOUSE on the save screen, then Alt-X and X. The saved file must be the
# header at scale code 1, that line and the end marker, byte for byte, and the program
# must end with exit code 0, its farewell the only line it leaves on the terminal.
set -u
source "$(dirname "$0")/lib.bash"

e2e_start "${1:?usage: draw_and_save.sh path/to/roomwise}"

# A new plan at the default size, then the wall.
e2e_keys 1
sleep 0.3
e2e_keys Escape
sleep 0.3
e2e_draw_wall_and_save_as_house
e2e_leave

{
  e2e_record 11 0 0 0 0
  e2e_record 0 319 239 355 263
  e2e_record 9 0 0 0 0
} >"$work/expected.PLN"

e2e_expect_plan HOUSE.PLN "the plan that was drawn"
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise drew a line, saved it as HOUSE.PLN and ended with code 0"
