#!/usr/bin/env bash
# The real roomwise printing through the desktop's print system: a print server of the
# test's own (tests/support/private_cups.bash) with one printer, Office, its default.
# Printer setup chooses the print system and Office (no default settings saved), a new
# plan gets a 10-foot wall, Alt-P prints it with the current printer at 1/8 inch a
# foot. What arrives must be one landscape PDF page of 10.5 by 8 inches named after the
# program (the plan has no name yet) on which the wall measures 1.25 inches within 1%.
# The server is stopped by its process id at the end. Skipped (77) without cupsd.
set -u
here=$(dirname "$0")
cupsd=$(bash "$here/../support/private_cups.bash" cupsd) || {
  echo "SKIP: cupsd is not installed"
  exit 77
}
source "$here/lib.bash"

cups=$work/cups
cupsd_pid=""
stop_cupsd() {
  [ -n "$cupsd_pid" ] || return 0
  kill "$cupsd_pid" 2>/dev/null
  wait "$cupsd_pid" 2>/dev/null
  cupsd_pid=""
}
trap 'stop_cupsd; e2e_cleanup' EXIT

bash "$here/../support/private_cups.bash" config "$cups" || fail "could not set up the print server"
# The server runs jobs as another user when started as root: the folder must let it in.
chmod 755 "$work"
"$cupsd" -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER=$cups/cups.sock HOME=$cups
unset LPDEST PRINTER
lpadmin=$(dirname "$cupsd")/lpadmin
add_office() { "$lpadmin" -p Office -v roomwise:/ -m raw -E 2>/dev/null && "$lpadmin" -d Office; }
wait_for 200 add_office || fail "the print server did not take the printer: $(cat "$cups/cupsd.out")"

e2e_start "${1:?usage: print_system.sh path/to/roomwise}"
# Printer setup: the print system, its first destination, no new defaults.
e2e_keys 4
sleep 0.5
e2e_keys 4
sleep 1
e2e_keys 1
sleep 0.5
e2e_keys n
sleep 0.5
# A new plan at the default size and a wall of ten number-pad steps of 12 pixels.
e2e_keys 1
sleep 0.3
e2e_keys Escape
sleep 0.3
e2e_keys l
e2e_pad 6 6 6 6 6 6 6 6 6 6
e2e_keys l
# Alt-P, the current printer, the scaled printout.
e2e_keys alt+p
sleep 1
e2e_keys y
sleep 0.5
e2e_keys 2
job=$cups/jobs/job-1.pdf
wait_for 300 test -f "$job" || fail "no job reached the printer: $(cat "$cups/log/error_log" 2>/dev/null)"
e2e_leave

[ "$(cat "$cups/jobs/job-1.title")" = Roomwise ] || fail "the job is named $(cat "$cups/jobs/job-1.title")"
info=$(pdfinfo "$job") || fail "pdfinfo could not read the job"
grep -q '^Pages: *1$' <<<"$info" || fail "not one page: $info"
grep -q '^Page size: *756 x 576 pts' <<<"$info" || fail "not a landscape page of 10.5 by 8 inches: $info"

# A ruler at 600 dpi along the wall's row: screen row 239, 2.34 x 0.6698666 dots of 150
# to the inch a pixel. The longest run of ink in a band of 40 rows around it.
row=$(awk 'BEGIN { printf "%d", int(239 * 2.34 * 0.6698666 + 0.5) * 4 }')
pdftoppm -r 600 -gray -aa no -aaVector no -x 0 -y $((row - 20)) -W 6300 -H 40 -singlefile \
  "$job" "$work/wall" || fail "pdftoppm could not read the job"
inches=$(tail -c $((6300 * 40)) "$work/wall.pgm" | od -A n -v -t u1 -w6300 |
  awk '{ run = 0; for (i = 1; i <= NF; i++) { if ($i < 128) { if (++run > best) best = run } else run = 0 } }
       END { printf "%.4f", best / 600 }')
awk -v x="$inches" 'BEGIN { exit !(x >= 1.25 * 0.99 && x <= 1.25 * 1.01) }' ||
  fail "the 10-foot wall measures $inches inches, not 1.25"
stop_cupsd
echo "roomwise printed the plan on the print system: one landscape page, the wall $inches inches"
