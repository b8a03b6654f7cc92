#!/usr/bin/env bash
# Readies the browser driver of the web tests and the web benchmark in
# build-web/web-test/: playwright-core as tests/web/package-lock.json pins it (install
# scripts off; it downloads no browser of its own, Debian's chromium is driven), with the
# scripts that use it beside it. Prints the folder. Used by scripts/test-web.sh and
# scripts/bench-web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
driver=$PWD/build-web/web-test
mkdir -p "$driver"
cp tests/web/package.json tests/web/package-lock.json tests/web/harness.mjs tests/web/web_test.mjs \
  bench/web_bench.mjs "$driver/"
if ! cmp -s tests/web/package-lock.json "$driver/node_modules/.salon-package-lock.json" 2>/dev/null; then
  npm ci --prefix "$driver" --ignore-scripts --no-audit --no-fund >&2
  cp tests/web/package-lock.json "$driver/node_modules/.salon-package-lock.json"
fi
echo "$driver"
