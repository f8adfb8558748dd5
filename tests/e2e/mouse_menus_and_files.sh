#!/usr/bin/env bash
# The mouse on the text screens, in a window made larger than the picture, so that the
# picture stands letterboxed 80 pixels in and 60 down: a click on the main menu's item
# 2 (load), a double click on HOUSE in the file screen, a line drawn with two clicks,
# then Alt-S, a double click on HOUSE in the save grid and a click on the Y of the
# overwrite question. HOUSE.PLN must then be the loaded plan with the new line.
set -u
source "$(dirname "$0")/lib.bash"

{
  e2e_record 11 0 0 0 0
  e2e_record 0 10 20 100 20
  e2e_record 9 0 0 0 0
} >"$work/HOUSE.PLN"

e2e_start "${1:?usage: mouse_menus_and_files.sh path/to/roomwise}"

timeout 10 xdotool windowsize --sync "$window" 800 600 || fail "could not make the window larger"
sleep 0.5
picture_left=80
picture_top=60

# Item 2 stands on row 15 of the main menu; HOUSE is the first entry of the file grid,
# at column 2 of row 2.
e2e_click_cell 40 15
sleep 0.5
e2e_double_click_cell 3 2
sleep 0.5
# From (319, 239) at speed 11: (331, 251), then (355, 251).
e2e_click 331 251
e2e_click 357 250

e2e_keys alt+s
sleep 0.5
e2e_double_click_cell 3 2
sleep 0.5
# " Overwrite HOUSE.PLN ?  Y or N" stands from column 16 of row 19: its Y in column 40.
e2e_click_cell 30 19
e2e_click_cell 40 19
sleep 0.5
e2e_leave

{
  e2e_record 11 0 0 0 0
  e2e_record 0 10 20 100 20
  e2e_record 0 331 251 355 251
  e2e_record 9 0 0 0 0
} >"$work/expected.PLN"
e2e_expect_plan HOUSE.PLN "the loaded plan with the line drawn with the mouse"
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise loaded HOUSE by menu and file-screen clicks and saved it over with a click on Y"
