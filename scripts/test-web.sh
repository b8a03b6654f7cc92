#!/usr/bin/env bash
# The web build in a real browser: builds it (bash scripts/build-web.sh, the libraries
# from their cache when they are there), serves it on 127.0.0.1 (scripts/serve-web.sh)
# and plays it in Debian's headless chromium through playwright-core, as
# platform/web/probe does (tests/web/web_test.mjs: the bundled flow twice across a
# reload, a stroke by touch, the page on a phone upright and turned). Screenshots and
# files land in build-web/web-test-out/.
#   bash scripts/test-web.sh            # build, then the tests
#   bash scripts/test-web.sh --no-build # the tests on the build that is there
# CI gives SALON_HOST_ASSET_GEN (the desktop build's art generator) to save a build.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
started=$SECONDS
if [ "${1:-}" != --no-build ]; then
  bash scripts/build-web.sh
fi
built=$SECONDS
[ -f build-web/web/index.html ] || { echo "no web build in build-web/web" >&2; exit 1; }

driver=$(bash scripts/web-driver.sh)
export SALON_CHROMIUM=${SALON_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$SALON_CHROMIUM" ] || { echo "no chromium on PATH (Debian's chromium, or SALON_CHROMIUM)" >&2; exit 1; }
rm -rf build-web/web-test-out
status=0
SALON_ROOT=$ROOT node --test "$driver/web_test.mjs" || status=$?
echo "test-web: build $((built - started)) s, tests $((SECONDS - built)) s; screenshots in build-web/web-test-out/"
exit $status
