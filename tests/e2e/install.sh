#!/usr/bin/env bash
# Installation: `cmake --install --strip` into a temporary prefix puts every file in
# place; the desktop entry, the MIME type and the manual page pass Debian's own checkers;
# the software centres' metadata passes appstreamcli; the sample plan is a plan; the
# installed program answers --version and info, refuses a damaged plan, exports a
# plan to PDF, SVG and PNG, draws thumbnails as a file manager asks for them, and starts in an X server and ends; the Debian package that
# CPack builds holds the same files, names SDL and cairo among its dependencies, passes
# lintian without an error or a warning, and its program reads and exports a plan too.
set -u
source "$(dirname "$0")/lib.bash"

roomwise=${1:?usage: install.sh path/to/build/roomwise}
case $roomwise in /*) ;; *) roomwise="$PWD/$roomwise" ;; esac
build=$(dirname "$roomwise")
prefix="$work/prefix"

for tool in desktop-file-validate man xmllint update-mime-database dpkg-deb cpack pdftoppm \
  lintian readelf appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (bash .ci/setup installs it)"
done

cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"

files=(
  bin/roomwise
  share/applications/roomwise.desktop
  share/thumbnailers/roomwise.thumbnailer
  share/metainfo/org.example.roomwise.metainfo.xml
  share/mime/packages/roomwise.xml
  share/icons/hicolor/128x128/apps/roomwise.png
  share/man/man1/roomwise.1.gz
  share/doc/roomwise/LICENSE
  share/doc/roomwise/NOTICE
  share/doc/roomwise/copyright
  share/doc/roomwise/changelog.Debian.gz
  share/roomwise/SAMPLE.PLN
)
for f in "${files[@]}"; do
  [ -s "$prefix/$f" ] || fail "$f was not installed"
done
[ -x "$prefix/bin/roomwise" ] || fail "bin/roomwise is not executable"
# Stripped as Debian strips a program: no symbol table and no compilers' notes.
readelf -S "$prefix/bin/roomwise" | grep -qE ' \.(symtab|comment) ' &&
  fail "bin/roomwise was installed unstripped"

# The icon is a 128 x 128 PNG: the signature, then the IHDR chunk's width and height.
[ "$(od -A n -t x1 -N 24 "$prefix/share/icons/hicolor/128x128/apps/roomwise.png" | tr -d ' \n')" = \
  "89504e470d0a1a0a0000000d494844520000008000000080" ] || fail "the icon is not a 128 x 128 PNG"

desktop-file-validate "$prefix/share/applications/roomwise.desktop" >"$work/desktop.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$work/desktop.log")"
[ ! -s "$work/desktop.log" ] || fail "desktop-file-validate warned: $(cat "$work/desktop.log")"
grep -qx 'MimeType=application/x-roomwise-plan;' "$prefix/share/applications/roomwise.desktop" ||
  fail "the desktop entry does not name the plan files' type"

man --warnings -E UTF-8 -l "$prefix/share/man/man1/roomwise.1.gz" >"$work/man.txt" 2>"$work/man.log" ||
  fail "man could not show the manual page"
[ ! -s "$work/man.log" ] || fail "man --warnings: $(cat "$work/man.log")"
for word in ROOMWISE_LPT1 ROOMWISE_LPT2 ROOMWISE_COM1 ROOMWISE_COM2 "Error writing to executable file" \
  "roomwise info" "export PLAN.PLN" "--print-scales" "thumbnail PLAN.PLN" "Print system (any printer of this desktop)" "~/bin" "EXIT STATUS"; do
  grep -qF -- "$word" "$work/man.txt" || fail "the manual page does not mention $word"
done

# The software centres' metadata is valid (the machine may have no network, so its
# screenshot's address is not fetched), launches the desktop entry installed beside it
# (validate-tree finds it), and offers to open the plan files' type.
metainfo="$prefix/share/metainfo/org.example.roomwise.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
appstreamcli validate-tree --no-net "$prefix" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$work/appstream.log")"
grep -q '<mediatype>application/x-roomwise-plan</mediatype>' "$metainfo" ||
  fail "the metainfo does not name the plan files' type"

# The MIME database built from the shipped type knows *.pln, in either case.
xmllint --noout "$prefix/share/mime/packages/roomwise.xml" || fail "roomwise.xml is not well-formed"
update-mime-database "$prefix/share/mime" >"$work/mime.log" 2>&1 ||
  fail "update-mime-database: $(cat "$work/mime.log")"
grep -q 'application/x-roomwise-plan:\*\.pln' "$prefix/share/mime/globs2" ||
  fail "the MIME database has no glob for plan files"

{
  e2e_record 11 0 0 0 0
  e2e_record 0 10 20 100 20
  e2e_record 9 0 0 0 0
} >"$work/HOUSE.PLN"
head -c 300 /dev/zero >"$work/BAD.PLN"

# The program at $1 answers --version and info, and refuses the damaged plan.
check_program() {
  local program=$1 where=$2 out
  out=$("$program" --version) || fail "$where: --version ended with $?"
  [[ $out == "roomwise "* ]] || fail "$where: --version printed '$out'"
  out=$("$program" info "$work/HOUSE.PLN") || fail "$where: info ended with $?"
  grep -q 'elements:     1 of 700' <<<"$out" || fail "$where: info printed: $out"
  "$program" info "$work/BAD.PLN" >/dev/null 2>"$work/bad.err"
  local code=$?
  [ "$code" -eq 1 ] || fail "$where: info on a damaged plan ended with $code, expected 1"
  [ "$(wc -l <"$work/bad.err")" -eq 1 ] || fail "$where: not one line for a damaged plan"
  # export writes each format, and refuses an output it cannot write.
  local ending signature
  for ending in pdf svg png; do
    rm -f "$work/house.$ending"
    "$program" export "$work/HOUSE.PLN" "$work/house.$ending" ||
      fail "$where: export to .$ending ended with $?"
    case $ending in
      pdf) signature='%PDF-' ;;
      svg) signature='<?xml' ;;
      png) signature=$'\x89PNG' ;;
    esac
    [ "$(head -c ${#signature} "$work/house.$ending")" = "$signature" ] ||
      fail "$where: export wrote no .$ending file"
  done
  pdftoppm -r 30 -png -singlefile "$work/house.pdf" "$work/house_pdf" 2>"$work/pdftoppm.log" ||
    fail "$where: pdftoppm could not read the exported PDF: $(cat "$work/pdftoppm.log")"
  "$program" export "$work/HOUSE.PLN" "$work/no/such/dir/house.pdf" 2>"$work/export.err"
  code=$?
  [ "$code" -eq 1 ] || fail "$where: export into a missing directory ended with $code, expected 1"
  [ "$(wc -l <"$work/export.err")" -eq 1 ] || fail "$where: not one line for an unwritable output"
}
check_program "$prefix/bin/roomwise" "installed"

# The thumbnailer's command line, run as a file manager runs it: the installed entry's
# Exec split into words, then %i, %o and %s put in (a name never becomes more words).
thumbnailer="$prefix/share/thumbnailers/roomwise.thumbnailer"
grep -qx 'MimeType=application/x-roomwise-plan;' "$thumbnailer" ||
  fail "the thumbnailer does not name the plan files' type"
exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
[ -n "$exec_line" ] || fail "the thumbnailer has no Exec line"
# PNG width and height from the IHDR chunk, as two decimal numbers.
png_size() {
  local hex
  hex=$(od -A n -t x1 -j 16 -N 8 "$1" | tr -d ' \n')
  echo "$((16#${hex:0:8})) $((16#${hex:8:8}))"
}
run_thumbnailer() {
  local input=$1 output=$2 size=$3 word words=()
  read -r -a words <<<"$exec_line"
  local line=()
  for word in "${words[@]}"; do
    case $word in
      %i) line+=("$input") ;;
      %o) line+=("$output") ;;
      %s) line+=("$size") ;;
      *) line+=("$word") ;;
    esac
  done
  PATH="$prefix/bin:$PATH" timeout 10 "${line[@]}"
}
for size in 128 256 37; do
  rm -f "$work/thumb.png"
  run_thumbnailer "$prefix/share/roomwise/SAMPLE.PLN" "$work/thumb.png" "$size" ||
    fail "the thumbnailer ended with $? at size $size"
  [ "$(head -c 4 "$work/thumb.png")" = $'\x89PNG' ] || fail "the thumbnailer wrote no PNG"
  read -r w h <<<"$(png_size "$work/thumb.png")"
  { [ "$w" -eq "$size" ] && [ "$h" -le "$size" ]; } || { [ "$h" -eq "$size" ] && [ "$w" -le "$size" ]; } ||
    fail "a thumbnail of size $size is $w x $h"
done
rm -f "$work/thumb.png"
run_thumbnailer "$work/BAD.PLN" "$work/thumb.png" 128 2>/dev/null
code=$?
[ "$code" -eq 1 ] || fail "the thumbnailer on a damaged plan ended with $code, expected 1"
[ ! -e "$work/thumb.png" ] || fail "the thumbnailer left a file for a damaged plan"
out=$("$prefix/bin/roomwise" info "$prefix/share/roomwise/SAMPLE.PLN") ||
  fail "info on the installed sample plan ended with $?"
grep -q 'header test:  passes' <<<"$out" || fail "the installed sample plan: $out"

# The installed program starts in an X server, opens a new plan and ends with Alt 2 3 2.
e2e_start "$prefix/bin/roomwise"
e2e_keys 1
sleep 0.3
e2e_keys Escape
sleep 0.3
timeout 20 xdotool keydown Alt_L key --delay 60 KP_2 KP_3 KP_2 keyup Alt_L ||
  fail "xdotool could not type Alt + 2 3 2"
e2e_wait_end
[ "$rc" -eq 0 ] || fail "the installed roomwise ended with code $rc, expected 0"

# The Debian package: the same files under /usr, SDL among the dependencies.
(cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/package/roomwise_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb: $(tail -20 "$work/cpack.log")"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || fail "the package does not depend on SDL2"
dpkg-deb -f "$deb" Depends | grep -q 'libcairo2' || fail "the package does not depend on cairo"
dpkg-deb -x "$deb" "$work/unpacked" || fail "dpkg-deb could not unpack $deb"
for f in "${files[@]}"; do
  [ -s "$work/unpacked/usr/$f" ] || fail "the package has no /usr/$f"
done
check_program "$work/unpacked/usr/bin/roomwise" "packaged"

# Debian's package checker finds nothing to complain of: no error, no warning (the one
# override the package carries says why it is there).
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
grep -qE '^[EW]: ' "$work/lintian.log" && fail "lintian: $(cat "$work/lintian.log")"
echo "installed, validated and ran roomwise from the prefix and from $(basename "$deb")"
