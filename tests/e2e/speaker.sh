#!/usr/bin/env bash
# The speaker's sound device is opened once, at start-up, so that the first tone does not
# wait for it, and plays the tones: with SDL's file driver standing in for the device, its
# file is there before any key is pressed, and after the two beeps of a save that cannot
# create its file (HOUSE.PLN is a directory) it holds more than silence.
set -u
source "$(dirname "$0")/lib.bash"

mkdir "$work/HOUSE.PLN"
sound_file="$work/speaker.raw"
e2e_start "${1:?usage: speaker.sh path/to/roomwise}"
wait_for 50 test -s "$sound_file" || fail "the sound device was not opened at start-up"
if od -A n -t x1 -v "$sound_file" | grep -q '[1-9a-f]'; then
  fail "the speaker sounded before any tone"
fi

e2e_failed_save_and_leave
od -A n -t x1 -v "$sound_file" | grep -q '[1-9a-f]' || fail "the beeps were not played"
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise opened its speaker at start-up and played the beeps"
