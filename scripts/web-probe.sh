#!/usr/bin/env bash
# Proves the web tool chain end to end: builds platform/web/probe with the cached
# libraries (scripts/build-web.sh probe), serves it on 127.0.0.1 and loads it in Debian's
# headless Chromium, which writes a screenshot and the page's text:
#   bash scripts/web-probe.sh               # chromium --headless: shot.png, dom.html
#   bash scripts/web-probe.sh --playwright  # driven by playwright-core: shot.png
# (both in build-web-probe/). Exits non-zero unless the page's title ends "OK".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh probe
out=$PWD/build-web-probe

chromium=${SALON_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$chromium" ] || { echo "no chromium on PATH (Debian's chromium, or SALON_CHROMIUM)" >&2; exit 1; }

# A server on a free loopback port; its first line names the port.
log=$(mktemp)
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$out" >"$log" 2>&1 &
server=$!
profile=$(mktemp -d)
cleanup() { kill "$server" 2>/dev/null || true; rm -rf "$profile" "$log"; }
trap cleanup EXIT
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/^Serving HTTP on [0-9.]* port \([0-9]*\).*/\1/p' "$log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$log" >&2; echo "the server did not start" >&2; exit 1; }
url="http://127.0.0.1:$port/probe.html"
echo "serving $url"

if [ "${1:-}" = --playwright ]; then
  # The driver's package, as platform/web/probe/package-lock.json pins it; install scripts
  # stay off, and playwright-core downloads no browser of its own.
  driver=$out/driver
  mkdir -p "$driver"
  cp platform/web/probe/package.json platform/web/probe/package-lock.json platform/web/probe/drive.mjs "$driver/"
  if [ ! -f "$driver/node_modules/.package-lock.json" ]; then
    npm ci --prefix "$driver" --ignore-scripts --no-audit --no-fund >/dev/null
  fi
  node "$driver/drive.mjs" "$url" "$out/shot.png" "$chromium"
  echo "screenshot: $out/shot.png"
  exit
fi

# shellcheck disable=SC2054 # the comma is inside one flag (--window-size)
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync "--user-data-dir=$profile" --window-size=480,400
       --virtual-time-budget=10000)
# Chromium refuses to start as root without its sandbox off; users never run it as root.
if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi

"$chromium" "${flags[@]}" --dump-dom "$url" >"$out/dom.html" 2>"$out/chromium.log" || true
"$chromium" "${flags[@]}" "--screenshot=$out/shot.png" "$url" >>"$out/chromium.log" 2>&1 || true
sed -n 's/.*<title>\(.*\)<\/title>.*/\1/p' "$out/dom.html"
sed -n '/<pre id="log">/,/<\/pre>/p' "$out/dom.html" | sed 's/<[^>]*>//g'
echo "screenshot: $out/shot.png"
grep -q '<title>web probe: OK</title>' "$out/dom.html"
