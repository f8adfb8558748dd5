#!/usr/bin/env bash
# Starts the real roomwise in a private X server, starts a new plan at the default size
# (1, Esc), types into the drawing screen, then holds Alt and types 2 3 2 on the number
# pad, which must end the program at once with exit code 0. That ending has no farewell,
# so roomwise leaves nothing on the terminal, whatever row of the text screen the cursor
# stands on (once the main menu's bottom row of code page 437 bytes).
set -u
source "$(dirname "$0")/lib.bash"

e2e_start "${1:?usage: start_and_quit.sh path/to/roomwise}"
e2e_keys 1
sleep 0.3
e2e_keys Escape
sleep 0.3
timeout 20 xdotool type --delay 40 'Plan 42' || fail "xdotool could not type"
timeout 20 xdotool keydown Alt_L key --delay 60 KP_2 KP_3 KP_2 keyup Alt_L ||
  fail "xdotool could not type Alt + 2 3 2"
e2e_wait_end
[ "$rc" -eq 0 ] || fail "roomwise ended with code $rc, expected 0"
e2e_expect_terminal ""
echo "roomwise started, took keys and ended with code 0"
