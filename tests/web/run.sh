#!/usr/bin/env bash
# The page's test, as CTest runs it: serves the web build from 127.0.0.1 with Python's
# http.server and runs page_test.mjs, which drives Debian's chromium through its DevTools
# protocol (puppeteer-core, installed here with npm ci from package-lock.json). Skips
# (exit 77) while there is no web build (`bash .ci/web build` makes one) or no browser.
#
#   run.sh WEB_BUILD_DIR KEY_REPLAY ROOMWISE SAMPLE_PLN
set -euo pipefail
web="$(realpath -m "$1")" replay="$(realpath "$2")" roomwise="$(realpath "$3")"
sample="$(realpath "$4")"
here="$(cd "$(dirname "$0")" && pwd)"

if [ ! -f "$web/roomwise.wasm" ] || [ ! -f "$web/roomwise.html" ]; then
  echo "no web build in $web: skipped (bash .ci/web build makes it)"
  exit 77
fi
for tool in node npm python3 chromium; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: skipped (bash .ci/setup installs it)"
    exit 77
  fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/roomwise-page-XXXXXX")"
server_pid=""
# The server and the browser are stopped by their own process ids, whatever happened.
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  if [ -f "$work/browser.pid" ]; then kill "$(cat "$work/browser.pid")" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cp "$here/package.json" "$here/package-lock.json" "$here/page_test.mjs" "$work/"
(cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)

python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$web" >"$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/.* port \([0-9][0-9]*\).*/\1/p' "$work/server.log" | head -n 1)"
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "the page's server did not start:"
  cat "$work/server.log"
  exit 1
fi

node "$work/page_test.mjs" "http://127.0.0.1:$port/roomwise.html" "$web" "$replay" "$roomwise" \
  "$sample" "$work/run"
