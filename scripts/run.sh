#!/usr/bin/env bash
# Builds the game into build/ and runs it: in a window where a display exists,
# otherwise the game's flow script headless, with screenshots. Release, as the tests build it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target salon
exec ./build/app/salon "$@"
