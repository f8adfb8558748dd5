#!/usr/bin/env bash
# A room label in the real window: a new plan, the square-footage tool with ], a room of
# 14 by 12 feet marked from the cursor's start (168 pixels across, 144 down at a pixel an
# inch), then Ins: the total, 168.00 Sq Ft, becomes a text at the cursor, which stays on
# the plan after Esc. Saved as ROOM, the plan must hold that text exactly.
set -u
source "$(dirname "$0")/lib.bash"

e2e_start "${1:?usage: room_label.sh path/to/roomwise}"

e2e_keys 1
sleep 0.3
e2e_keys Escape
sleep 0.3

# Speed 11, a pad step is 12 pixels: from (319, 239) to (487, 383).
e2e_keys bracketright Return
e2e_pad 6 6 6 6 6 6 6 6 6 6 6 6 6 6 2 2 2 2 2 2 2 2 2 2 2 2
e2e_keys Return Insert Escape alt+s
sleep 0.5
e2e_keys r o o m Return
sleep 0.5
e2e_leave

# The text ends past itself by an "M": 487 + 66 + 8.
{
  e2e_record 11 0 0 0 0
  e2e_text_record 487 383 561 383 "168.00 Sq Ft"
  e2e_record 9 0 0 0 0
} >"$work/expected.PLN"

e2e_expect_plan ROOM.PLN "the room's total as a text"
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise left a room's square footage on the plan as a text"
