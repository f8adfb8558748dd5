#!/usr/bin/env bash
# Alt-M in the real window: a line drawn and moved 12 pixels down with Alt-M and one pad
# key, a text typed and then typed again with Alt-M and Ins, a chair placed and turned
# with Alt-M and Tab, then moved 12 pixels right; Alt-U puts the chair back where it was
# (saved as BACK) and Ctrl-Y moves it again (saved as AGAIN). Each saved plan must hold
# the elements in the slots they were made in, with their new coordinates.
set -u
source "$(dirname "$0")/lib.bash"

e2e_start "${1:?usage: move_and_change.sh path/to/roomwise}"

e2e_keys 1
sleep 0.3
e2e_keys Escape
sleep 0.3

# Speed 11, a pad step is 12 pixels. The line from (319, 239) to (355, 239), moved down.
e2e_keys l
e2e_pad 6 6 6
e2e_keys l alt+m Return
e2e_pad 2
e2e_keys Return
# Up to (355, 155): HALL, typed again as KITCHEN.
e2e_pad 8 8 8 8 8 8 8 8
e2e_keys Insert h a l l Return
e2e_keys alt+m Insert k i t c h e n Return Escape
# The centre, then up and left to (223, 138): the chair, turned once, then moved right.
e2e_pad 5 7 7 7 7 7 7 7 7
e2e_keys alt+f
sleep 0.3
e2e_pad 8 8 8 4 4
e2e_keys Return
sleep 0.3
e2e_keys Return
sleep 0.3
e2e_keys alt+m Return Tab Return
e2e_keys alt+m Return
e2e_pad 6
e2e_keys Return

e2e_keys alt+u alt+s
sleep 0.5
e2e_keys b a c k Return
sleep 0.5
e2e_keys ctrl+y alt+s
sleep 0.5
e2e_keys a g a i n Return
sleep 0.5
e2e_leave

# The chair (figure 3) turned once is kind 50 + 5 x 3 + 2.
plan_with_chair_at() {
  e2e_record 11 0 0 0 0
  e2e_record 0 319 251 355 251
  e2e_text_record 355 155 403 155 KITCHEN
  e2e_record 67 "$1" 138 "$1" 138
  e2e_record 9 0 0 0 0
}

plan_with_chair_at 223 >"$work/expected.PLN"
e2e_expect_plan BACK.PLN "the plan with the chair's move undone"
plan_with_chair_at 235 >"$work/expected.PLN"
e2e_expect_plan AGAIN.PLN "the plan with the chair moved again"
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise moved a line, typed a text again, turned and moved a figure, undid and redid the move"
