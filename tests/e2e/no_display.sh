#!/usr/bin/env bash
# Without a display (and no video driver asked for) roomwise must not run invisibly:
# it says why on standard error and ends with exit code 1.
set -u
roomwise=${1:?usage: no_display.sh path/to/roomwise}
case $roomwise in /*) ;; *) roomwise="$PWD/$roomwise" ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && exec timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  "$roomwise") >"$work/out.log" 2>"$work/err.log"
rc=$?
if [ "$rc" -ne 1 ] || ! grep -q 'DISPLAY' "$work/err.log"; then
  echo "FAIL: expected exit code 1 and a word about the display, got code $rc"
  echo "--- standard error:"
  cat "$work/err.log"
  exit 1
fi
echo "roomwise refused to start without a display, with code 1"
