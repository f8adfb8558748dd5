#!/usr/bin/env bash
# Full screen and back on a bare X server, with no window manager to carry it out: after
# Alt-Enter twice the drawing screen must be where it was in the window, pixel for pixel,
# not shifted by the desktop's margin and cut off. The window's pixels are read back with
# xwd (x11-apps), whose dump holds the window's size and every pixel.
set -u
source "$(dirname "$0")/lib.bash"

command -v xwd >/dev/null || fail "xwd is not installed (bash .ci/setup installs x11-apps)"
e2e_start "${1:?usage: full_screen_and_back.sh path/to/roomwise}"
e2e_keys 1
sleep 0.3
e2e_keys Escape
sleep 0.5

timeout 10 xwd -silent -id "$window" >"$work/before.xwd" || fail "xwd could not read the window"
# A picture worth comparing: the drawing area, its separator and the status panes.
colours=$(od -A n -t x4 -v "$work/before.xwd" | tr -s ' ' '\n' | sort -u | wc -l)
[ "$colours" -ge 3 ] || fail "the window shows no drawing screen before full screen"

e2e_keys alt+Return
sleep 1
e2e_keys alt+Return
sleep 1
timeout 10 xwd -silent -id "$window" >"$work/after.xwd" || fail "xwd could not read the window"
cmp -s "$work/before.xwd" "$work/after.xwd" ||
  fail "after full screen and back the window does not show the picture it showed before"

e2e_leave
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise came back from full screen with its picture where it was"
