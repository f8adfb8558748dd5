#!/usr/bin/env bash
# roomwise started with a plan file in another directory, as a file manager starts it:
# the drawing screen comes up with the plan loaded (no main menu), a line drawn and
# saved over the plan (Y to the overwrite question) lands in the plan's own file, and
# the working directory that roomwise was started in is left alone.
set -u
source "$(dirname "$0")/lib.bash"

mkdir "$work/plans"
{
  e2e_record 11 0 0 0 0
  e2e_record 0 10 20 100 20
  e2e_record 9 0 0 0 0
} >"$work/plans/house.pln"

e2e_start "${1:?usage: open_plan.sh path/to/roomwise}" "$work/plans/house.pln"

# Straight into the editor with the plan, then the wall.
sleep 0.3
e2e_draw_wall_and_save_as_house
e2e_keys y
sleep 0.5
e2e_leave

{
  e2e_record 11 0 0 0 0
  e2e_record 0 10 20 100 20
  e2e_record 0 319 239 355 263
  e2e_record 9 0 0 0 0
} >"$work/expected.PLN"
cmp "$work/expected.PLN" "$work/plans/house.pln" || {
  echo "--- in plans/:"
  ls -l "$work/plans"
  od -A d -t u1 "$work/plans/house.pln" | head -20
  fail "plans/house.pln is not the loaded plan with the new line"
}
[ "$(ls "$work/plans")" = "house.pln" ] || fail "the save made another file: $(ls "$work/plans")"
ls "$work"/*.PLN "$work"/*.pln >/dev/null 2>&1 && fail "a plan was saved in the starting directory"
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise opened plans/house.pln, added a line and saved it in place"
