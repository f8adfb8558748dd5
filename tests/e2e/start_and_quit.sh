#!/usr/bin/env bash
# Starts the real roomwise in a private X server, waits for its window, starts a new plan
# at the default size (1, Esc), types into the drawing screen, then holds Alt and types
# 2 3 2 on the number pad, which must end the program with exit code 0. Every wait is bounded; on failure it prints what it saw.
set -u
roomwise=${1:?usage: start_and_quit.sh path/to/roomwise}
case $roomwise in /*) ;; *) roomwise="$PWD/$roomwise" ;; esac

work=$(mktemp -d)
xvfb_pid=""
app_pid=""

cleanup() {
  if [ -n "$app_pid" ]; then
    kill -9 "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- roomwise output:"
  cat "$work/roomwise.log" 2>/dev/null
  echo "--- Xvfb output:"
  cat "$work/xvfb.log" 2>/dev/null
  if [ -n "${DISPLAY:-}" ] && [ -n "$xvfb_pid" ]; then
    echo "--- windows on $DISPLAY:"
    timeout 5 xdotool search --name '.' getwindowname %@ 2>/dev/null | head -20
    if command -v xwd >/dev/null; then
      shot="${TMPDIR:-/tmp}/roomwise-e2e-$$.xwd"
      timeout 10 xwd -root -silent >"$shot" 2>/dev/null && echo "--- screenshot: $shot"
    fi
  fi
  exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tries=$1
  shift
  while [ "$tries" -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$roomwise" ] || fail "no program at $roomwise"

# Xvfb picks a free display number itself and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 150 grep -q '[0-9]' "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

(cd "$work" && exec "$roomwise") >"$work/roomwise.log" 2>&1 &
app_pid=$!

window=""
find_window() {
  kill -0 "$app_pid" 2>/dev/null || return 0
  window=$(xdotool search --onlyvisible --name '^Roomwise$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
wait_for 300 find_window || fail "no Roomwise window appeared within 30 s"
if [ -z "$window" ]; then
  wait "$app_pid"
  rc=$?
  app_pid=""
  fail "roomwise ended with code $rc before its window appeared"
fi

timeout 10 xdotool windowfocus --sync "$window" || fail "could not give the window the keyboard"
sleep 0.5
timeout 20 xdotool type --delay 40 '1' || fail "xdotool could not type"
sleep 0.3
timeout 20 xdotool key --delay 60 Escape || fail "xdotool could not press Esc"
sleep 0.3
timeout 20 xdotool type --delay 40 'Plan 42' || fail "xdotool could not type"
timeout 20 xdotool keydown Alt_L key --delay 60 KP_2 KP_3 KP_2 keyup Alt_L ||
  fail "xdotool could not type Alt + 2 3 2"

ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 150 ended || fail "roomwise was still running 15 s after Alt + 2 3 2"
wait "$app_pid"
rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "roomwise ended with code $rc, expected 0"
echo "roomwise started, took keys and ended with code 0"
