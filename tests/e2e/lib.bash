# Shared set-up of the end-to-end scripts, sourced by them: a private X server, the real
# roomwise started in an empty working directory, its window found and given the
# keyboard, bounded waits, and a report of what was seen when a check fails. Named .bash
# so that it is not taken for a test of its own.
#
#   source "$(dirname "$0")/lib.bash"
#   e2e_start "$1" [args]   # Xvfb, roomwise in $work, $window focused
#   e2e_keys 1 Escape ...   # xdotool key names, in order
#   e2e_pad 6 6 2           # number-pad keys
#   e2e_click 400 300       # the mouse, at a pixel of the 640 x 480 picture: also
#   e2e_move, e2e_double_click, e2e_right_click, e2e_wheel up|down, e2e_click_cell COL ROW
#   e2e_region_sum 530 472 110 8   # a checksum of what the window shows there
#   e2e_wait_end            # the exit code in $rc
#   e2e_leave               # Alt-X, X and the end, which must be exit code 0
#   e2e_record 0 1 2 3 4    # one plan record: kind, x1, y1, x2, y2, then zeros
#   e2e_text_record 1 2 3 4 HALL   # a text record
#   e2e_expect_plan HOUSE.PLN "what it should be"   # byte for byte $work/expected.PLN
#   e2e_expect_terminal "Thank you for using Roomwise"   # all it wrote, or "" for nothing
#   fail "message"

work=$(mktemp -d)
# A sanitized roomwise reports leaks that are not ours but the system libraries' that SDL
# loads for a window, and so ends with code 1 after every windowed run; lsan.supp beside
# this file names those libraries, and only those, and what was left out is not listed
# on standard error, which the scripts check. A build without sanitizers ignores it.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
xvfb_pid=""
app_pid=""
window=""
rc=""
sound_file=""

e2e_cleanup() {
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
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- files in the working directory:"
  ls -l "$work" 2>/dev/null
  echo "--- roomwise standard output:"
  cat -A "$work/roomwise.out" 2>/dev/null
  echo "--- roomwise standard error:"
  cat "$work/roomwise.err" 2>/dev/null
  echo "--- Xvfb output:"
  cat "$work/xvfb.log" 2>/dev/null
  if [ -n "${DISPLAY:-}" ] && [ -n "$xvfb_pid" ]; then
    echo "--- windows on $DISPLAY:"
    timeout 5 xdotool search --name '.' getwindowname %@ 2>/dev/null | head -20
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

e2e_find_window() {
  kill -0 "$app_pid" 2>/dev/null || return 0
  window=$(xdotool search --onlyvisible --name '^Roomwise$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}

# Starts the X server and roomwise (path in $1, its arguments after it) in $work, and
# focuses its window.
e2e_start() {
  local roomwise=${1:?the path of roomwise}
  shift
  case $roomwise in /*) ;; *) roomwise="$PWD/$roomwise" ;; esac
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
  # No script makes a sound, on any machine: the only sound driver allowed is asked for
  # a card that does not exist, as on a machine without a sound device; or, when the
  # script has set $sound_file, SDL's file driver writes the speaker's samples there.
  if [ -n "$sound_file" ]; then
    export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$sound_file
  else
    export SDL_AUDIODRIVER=alsa ALSA_CARD=roomwise-no-such-card
  fi

  (cd "$work" && exec "$roomwise" "$@") >"$work/roomwise.out" 2>"$work/roomwise.err" &
  app_pid=$!
  wait_for 300 e2e_find_window || fail "no Roomwise window appeared within 30 s"
  if [ -z "$window" ]; then
    e2e_wait_end
    fail "roomwise ended with code $rc before its window appeared"
  fi
  timeout 10 xdotool windowfocus --sync "$window" || fail "could not give the window the keyboard"
  sleep 0.5
}

# Presses keys one after another (xdotool names: 1, Escape, KP_6, alt+s, Return ...).
e2e_keys() {
  timeout 60 xdotool key --delay 80 "$@" || fail "xdotool could not press $*"
}

# Presses number-pad keys (1 to 9) by their raw key codes, looked up in the server's
# keyboard map. Named by keysym (KP_6), xdotool reaches a digit by pressing Num Lock
# around it, which the program, keeping a Num Lock of its own, would take as turning it
# off; a raw key code is just the key, and the program's Num Lock decides what it gives.
e2e_pad() {
  local digit code codes=()
  for digit in "$@"; do
    code=$(timeout 10 xkbcomp -xkb "$DISPLAY" - 2>/dev/null |
      sed -n "s/^[[:space:]]*<KP$digit>[[:space:]]*=[[:space:]]*\([0-9]*\);.*/\1/p" | head -n 1)
    [ -n "$code" ] || fail "no key code for number-pad key $digit"
    codes+=("$code")
  done
  e2e_keys "${codes[@]}"
}

# Where the picture's top-left pixel stands in the window: (0, 0) at a window of the
# picture's size; a larger window letterboxes it, and a script that resized it says so.
picture_left=0
picture_top=0

# The mouse at a pixel of the 640 x 480 picture, then a short settle.
e2e_move() {
  timeout 10 xdotool mousemove --window "$window" $((picture_left + $1)) $((picture_top + $2)) ||
    fail "xdotool could not move the mouse to $1,$2"
  sleep 0.15
}
e2e_click() {
  e2e_move "$1" "$2"
  timeout 10 xdotool click 1 || fail "xdotool could not click at $1,$2"
  sleep 0.15
}
e2e_double_click() {
  e2e_move "$1" "$2"
  timeout 10 xdotool click --repeat 2 --delay 60 1 || fail "xdotool could not double-click"
  sleep 0.3
}
e2e_right_click() {
  e2e_move "$1" "$2"
  timeout 10 xdotool click 3 || fail "xdotool could not right-click"
  sleep 0.15
}
# One notch of the wheel, away from the user (up) or toward the user (down).
e2e_wheel() {
  local button=5
  [ "$1" = up ] && button=4
  timeout 10 xdotool click "$button" || fail "xdotool could not turn the wheel"
  sleep 0.15
}
# A click in the middle of a text cell (column 1 to 80, row 1 to 25).
e2e_click_cell() { e2e_click $((($1 - 1) * 8 + 4)) $((40 + ($2 - 1) * 16 + 8)); }
e2e_double_click_cell() { e2e_double_click $((($1 - 1) * 8 + 4)) $((40 + ($2 - 1) * 16 + 8)); }

# A checksum of the window's pixels in a rectangle of the picture (x, y, width, height),
# read from xwd's dump: its header gives the offset of the pixels and a row's length.
e2e_region_sum() {
  local file="$work/window.xwd" row
  timeout 10 xwd -silent -id "$window" >"$file" || fail "xwd could not read the window"
  xwd_field() {
    od -A n -t u1 -j $(($1 * 4)) -N 4 "$file" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'
  }
  local header bits line colours
  header=$(xwd_field 0) bits=$(xwd_field 11) line=$(xwd_field 12) colours=$(xwd_field 19)
  local start=$((header + colours * 12)) bytes=$((bits / 8))
  for ((row = $2; row < $2 + $4; row++)); do
    tail -c +$((start + (picture_top + row) * line + (picture_left + $1) * bytes + 1)) "$file" |
      head -c $(($3 * bytes))
  done | md5sum | cut -d' ' -f1
}

# Waits up to 15 s for roomwise to end; its exit code goes to $rc.
e2e_wait_end() {
  local ended_check
  ended_check() { ! kill -0 "$app_pid" 2>/dev/null; }
  wait_for 150 ended_check || fail "roomwise was still running 15 s after the last key"
  wait "$app_pid"
  rc=$?
  app_pid=""
}

# What roomwise left on the terminal once it ended: the line in $1 on standard output
# (nothing at all when $1 is empty) and nothing on standard error.
e2e_expect_terminal() {
  local expected=""
  [ -z "$1" ] || expected=$(printf '%s\n' "$1" | od -A n -t x1)
  [ "$(od -A n -t x1 <"$work/roomwise.out")" = "$expected" ] ||
    fail "standard output is not ${1:-empty}"
  [ ! -s "$work/roomwise.err" ] || fail "roomwise wrote on standard error"
}

# Leaves the program from the drawing screen with Alt-X and X; it must end with code 0.
e2e_leave() {
  e2e_keys alt+x
  sleep 0.3
  e2e_keys x
  e2e_wait_end
  [ "$rc" -eq 0 ] || fail "roomwise ended with code $rc, expected 0"
}

# Writes one 83-byte plan record: the kind, x1, y1, x2, y2 (16-bit little-endian), then
# 74 zero bytes (text length, text, line type).
e2e_record() {
  e2e_record_start "$@"
  head -c 74 /dev/zero
}
# A text record: x1, y1, x2, y2 and the text, zeros behind it and line type 0.
e2e_text_record() {
  local text=$5
  e2e_record_start 2 "$1" "$2" "$3" "$4"
  printf "$(printf '\\%03o' ${#text})%s" "$text"
  head -c $((73 - ${#text})) /dev/zero
}
# The kind and the four coordinates.
e2e_record_start() {
  local kind=$1 out
  shift
  out=$(printf '\\%03o' "$kind")
  for v in "$@"; do out+=$(printf '\\%03o\\%03o' $((v & 255)) $((v >> 8 & 255))); done
  printf "$out"
}

# The saved plan $work/$1 must be $work/expected.PLN byte for byte; otherwise both are
# shown and the test fails, saying what the plan should have been ($2).
e2e_expect_plan() {
  [ -f "$work/$1" ] || fail "no $1 was saved"
  cmp "$work/expected.PLN" "$work/$1" || {
    echo "--- expected:"
    od -A d -t u1 "$work/expected.PLN" | head -30
    echo "--- saved:"
    od -A d -t u1 "$work/$1" | head -30
    fail "$1 is not $2"
  }
}

# A new plan at the default size, Alt-S with the name HOUSE (which cannot be saved when
# HOUSE.PLN is a directory: two beeps and a box, closed with Esc), then Alt-X, X and
# exit code 0.
e2e_failed_save_and_leave() {
  e2e_keys 1
  sleep 0.3
  e2e_keys Escape
  sleep 0.3
  e2e_keys alt+s
  sleep 0.5
  e2e_keys h o u s e Return
  sleep 1
  e2e_keys Escape
  sleep 0.3
  e2e_leave
}

# From the editor's start at (319, 239) with speed 11 (a pad step is 12 pixels): a line
# 36 pixels right and 24 down, then Alt-S with the name HOUSE.
e2e_draw_wall_and_save_as_house() {
  e2e_keys l
  e2e_pad 6 6 6 2 2
  e2e_keys l
  e2e_keys alt+s
  sleep 0.5
  e2e_keys h o u s e Return
  sleep 0.5
}
