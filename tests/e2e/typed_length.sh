#!/usr/bin/env bash
# Lengths typed in, in the real window: a new plan at scale code 1 (a pixel an inch), a
# line started with L, `=`, 10 and Right, then L: 120 pixels to the right; below it a
# line started the same way with 3.05m and Left: the same 120 pixels back. Saved as
# LENGTH, the plan must hold both lines exactly.
set -u
source "$(dirname "$0")/lib.bash"

e2e_start "${1:?usage: typed_length.sh path/to/roomwise}"

e2e_keys 1
sleep 0.3
e2e_keys Escape
sleep 0.3

e2e_keys l equal 1 0 Right l
# Speed 11: two pad steps down, 24 pixels.
e2e_pad 2 2
e2e_keys l equal 3 period 0 5 m Left l
e2e_keys alt+s
sleep 0.5
e2e_keys l e n g t h Return
sleep 0.5
e2e_leave

{
  e2e_record 11 0 0 0 0
  e2e_record 0 319 239 439 239
  e2e_record 0 439 263 319 263
  e2e_record 9 0 0 0 0
} >"$work/expected.PLN"

e2e_expect_plan LENGTH.PLN "two lines of 10 feet and of 3.05 metres, each 120 pixels"
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise drew lines of typed lengths, 10 feet and 3.05 m, 120 pixels each"
