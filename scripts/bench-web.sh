#!/usr/bin/env bash
# The web build's figures beside the desktop build's, measured in one run on this
# machine (bench/web_bench.mjs): the page's start to the splash's first drawn frame in
# headless Chromium over loopback, a level frame's time (WebGL and SDL's software
# renderer) against level_bench's BM_FullLevelFrame, the transfer size of the page with
# its assets as a server would compress them, and the module's peak memory over the
# bundled flow against the desktop's. Builds both (Release desktop in build/, the web in
# build-web/), prints the figures and the table against bench/aims.txt; nothing fails.
#   bash scripts/bench-web.sh
#   SALON_BENCH_FLOW=0 bash scripts/bench-web.sh   # without the flow (no memory figure)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
jobs=${SALON_WEB_JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs" --target salon level_bench asset_gen game_assets monetization_data scene_data >/dev/null
SALON_HOST_ASSET_GEN=$ROOT/build/asset_gen/asset_gen bash scripts/build-web.sh
driver=$(bash scripts/web-driver.sh)
export SALON_CHROMIUM=${SALON_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$SALON_CHROMIUM" ] || { echo "no chromium on PATH (Debian's chromium, or SALON_CHROMIUM)" >&2; exit 1; }
SALON_ROOT=$ROOT node "$driver/web_bench.mjs"
python3 scripts/perf_table.py bench/aims.txt build-web/bench
