#!/usr/bin/env bash
# Our printer streams beside Ghostscript's on the same pages: bash bench/print_peers.sh
#
# The print benchmarks draw the heavy plan and the plan of one of each kind on every
# printer model's page and leave each page's paper raster as PBM with our bytes for it
# (ROOMWISE_PEER_PAGES). Ghostscript then prints the same 1-bit raster, one image dot to
# one device dot at the same resolution, with its matching devices:
#   laser, uncompressed rows   laserjet   against ours by default
#   laser, compressed rows     ljet4      against ours with ROOMWISE_PCL_COMPRESSION=1
#   9 pins                     eps9high   (-r120x144; each row once, as ours)
#   24 pins                    necp6      (-r180)
# and the table gives both sizes and ours / theirs. Ghostscript (Debian's ghostscript)
# is for this script alone: it is installed here when missing and we are root, else the
# script says what to install.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v gs >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && apt-get install -y -qq ghostscript >/dev/null
  else
    echo "print_peers.sh needs Ghostscript: sudo apt-get install ghostscript" >&2
    exit 1
  fi
fi

cmake --preset default >/dev/null
cmake --build --preset default -j 4 --target roomwise_bench >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ROOMWISE_PEER_PAGES="$work" build/default/roomwise_bench \
  --benchmark_filter='BM_Print(HeavyPlan|OneOfEachPlan)' --benchmark_min_time=0.01 >/dev/null 2>&1

size() { stat -c %s "$1"; }

# Ghostscript's stream for a PBM page: the raster as a PostScript image mask, one image
# dot to one device dot, on a device without hardware margins. Its PCL devices leave out
# the top inch of the device and its first 16 dots across, so for them the device is that
# much larger and the image stands clear of both; what lies outside the image is blank
# and costs no bytes.
peer() {  # device page.pbm width height dpi_x dpi_y output
  local device="$1" pbm="$2" w="$3" h="$4" dx="$5" dy="$6" out="$7" left=0 top=0
  case "$device" in laserjet | ljet4) left=16 top="$dy" ;; esac
  gs -q -dSAFER --permit-file-read="$work/" -dBATCH -dNOPAUSE -sDEVICE="$device" \
    -r"${dx}x${dy}" -g"$((w + left))x$((h + top))" -dFIXEDMEDIA -sOutputFile="$out" -c "
      << /.HWMargins [0 0 0 0] >> setpagedevice
      /f ($pbm) (r) file def
      f token pop pop /w f token pop def /h f token pop def
      /row w 7 add 8 idiv string def
      $left 72 mul $dx div 0 translate
      w 72 mul $dx div h 72 mul $dy div scale
      w h true [w 0 0 h neg 0 h] { f row readstring pop } imagemask
      showpage quit"
}

printf '%-34s %-9s %10s %10s %7s\n' page peer ours theirs ratio
sort -u "$work/pages.tsv" | while IFS=$'\t' read -r name driver dx dy w h; do
  pbm="$work/$name.pbm"
  # The image must land dot for dot (the raster after each file's header), or the
  # comparison is not of the same page.
  peer pbmraw "$pbm" "$w" "$h" "$dx" "$dy" "$work/$name.check.pbm"
  raster=$((((w + 7) / 8) * h))
  if ! cmp -s <(tail -c "$raster" "$pbm") <(tail -c "$raster" "$work/$name.check.pbm"); then
    echo "$name: Ghostscript did not reproduce the page dot for dot" >&2
  fi
  case "$driver" in
    HPLJ2) pairs="laserjet:$name.prn ljet4:$name.z.prn" ;;
    EP9PIN) pairs="eps9high:$name.prn" ;;
    EP24PIN) pairs="necp6:$name.prn" ;;
    *) continue ;;
  esac
  for pair in $pairs; do
    device="${pair%%:*}" ours="$work/${pair#*:}"
    peer "$device" "$pbm" "$w" "$h" "$dx" "$dy" "$work/$name.$device"
    awk -v n="$name" -v d="$device" -v a="$(size "$ours")" -v b="$(size "$work/$name.$device")" \
      'BEGIN { printf "%-34s %-9s %10d %10d %7.3f\n", n, d, a, b, a / b }'
  done
done
