#!/usr/bin/env bash
# A plan drawn with the mouse and a keyboard without a number pad, in the real window
# with real pointer events: a new plan, a line drawn with two clicks, a rectangle with a
# click for its corner and R for the other, the wheel slowing the cursor (the speed pane
# changes), a second line at the new speed, a press on the status strip that begins
# nothing, a line drawn with Shift and the arrows, one with the digits of the main row,
# the plan saved as MOUSE. Every point must be the one the number pad would have reached
# from where the cursor stood: whole steps of the speed, 12 pixels at speed 11, 6 at 5.
set -u
source "$(dirname "$0")/lib.bash"

e2e_start "${1:?usage: mouse_draw_and_save.sh path/to/roomwise}"

e2e_keys 1
sleep 0.3
e2e_keys Escape
sleep 0.3

# From (319, 239): the click at (400, 300) takes 7 steps across and 5 down, (403, 299);
# from there the one at (500, 250) 8 across and 4 up, (499, 251).
e2e_click 400 300
e2e_click 500 250
# The rectangle: a corner at (199, 155), the other at (295, 203).
e2e_keys alt+r
sleep 0.3
e2e_click 200 150
e2e_move 300 200
e2e_keys r
sleep 0.5

# The wheel toward the user: speed 5, steps of 6; the speed pane shows it.
pane_before=$(e2e_region_sum 530 472 110 8)
e2e_wheel down
pane_after=$(e2e_region_sum 530 472 110 8)
[ "$pane_before" != "$pane_after" ] || fail "the wheel did not change the speed pane"
# From (295, 203): (103, 401), then (127, 401).
e2e_click 100 400
e2e_click 130 400
# A press on the status strip does nothing: no line is begun there, but the move to it
# takes the cursor to the last whole step above it, (199, 467).
e2e_click 200 475
# Shift and the arrows step by the speed, and so do the digits of the main row.
e2e_keys l shift+Right shift+Right shift+Up l
e2e_keys l 6 6 l

e2e_keys alt+s
sleep 0.5
e2e_keys m o u s e Return
sleep 0.5
e2e_leave

{
  e2e_record 11 0 0 0 0
  e2e_record 0 403 299 499 251
  e2e_record 3 199 155 295 203
  e2e_record 0 103 401 127 401
  e2e_record 0 199 467 211 461
  e2e_record 0 211 461 223 461
  e2e_record 9 0 0 0 0
} >"$work/expected.PLN"

e2e_expect_plan MOUSE.PLN "the plan that was drawn with the mouse and the keys"
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise drew a plan with the mouse and a keyboard without a number pad, and saved it"
