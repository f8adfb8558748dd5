#!/usr/bin/env bash
# Without a sound device the speaker is silent, and the terminal stays clean: a save that
# cannot create its file (HOUSE.PLN is a directory) beeps twice and says so in a box,
# and when the program ends its farewell is all it has written, on standard output.
set -u
source "$(dirname "$0")/lib.bash"

mkdir "$work/HOUSE.PLN"
e2e_start "${1:?usage: beep_without_sound.sh path/to/roomwise}"
e2e_failed_save_and_leave
[ -d "$work/HOUSE.PLN" ] || fail "the directory HOUSE.PLN was replaced"
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise beeped without a sound device and left only its farewell on the terminal"
