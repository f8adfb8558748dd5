#!/usr/bin/env bash
# On a German keyboard layout the characters @ [ ] { } \ | are typed with AltGr. Typed
# as text at the cursor (Ins), they must be the text of the plan's one element once the
# plan is saved with the left Alt's Alt-S, which stays the save command on that layout.
set -u
source "$(dirname "$0")/lib.bash"

e2e_start "${1:?usage: altgr_text.sh path/to/roomwise}"
command -v setxkbmap >/dev/null || fail "setxkbmap is not installed"
timeout 10 setxkbmap de || fail "setxkbmap could not choose the German layout"
sleep 0.3

e2e_keys 1
sleep 0.3
e2e_keys Escape
sleep 0.3
e2e_keys Insert
# AltGr with Q, 8, 9, 7, 0, the sharp s key and the key left of Y.
e2e_keys ISO_Level3_Shift+q ISO_Level3_Shift+8 ISO_Level3_Shift+9 ISO_Level3_Shift+7 \
  ISO_Level3_Shift+0 ISO_Level3_Shift+ssharp ISO_Level3_Shift+less Return
sleep 0.3
e2e_keys alt+s
sleep 0.5
e2e_keys a l t g r Return
sleep 0.5
e2e_leave

plan="$work/ALTGR.PLN"
[ -f "$plan" ] || fail "no ALTGR.PLN was saved"
[ "$(stat -c %s "$plan")" -eq $((3 * 83)) ] || fail "ALTGR.PLN does not hold one element"
# The element's kind, then (after its four coordinates) the text's length and the text.
kind=$(od -A n -t u1 -j 83 -N 1 "$plan" | tr -d ' ')
text=$(dd if="$plan" bs=1 skip=$((83 + 10)) count="$(od -A n -t u1 -j 92 -N 1 "$plan")" \
  2>/dev/null)
[ "$kind" = 2 ] || fail "the element is of kind $kind, not text"
[ "$text" = '@[]{}\|' ] || fail "the text typed with AltGr was saved as '$text'"
e2e_expect_terminal "Thank you for using Roomwise"
echo "roomwise took @[]{}\\| typed with AltGr on a German layout"
