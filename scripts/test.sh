#!/usr/bin/env bash
# Builds everything into build/ (or build-asan/, build-tsan/) and runs the tests.
#   scripts/test.sh              plain build, all tests
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer, all tests and
#                                the headless flows (scripts/headless_flows.sh)
#   scripts/test.sh --tsan       ThreadSanitizer, the tests that run threads
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-}"
jobs="$(nproc)"
# CI builds with warnings as errors: a new warning fails the run there, not only here.
werror=OFF
if [ "${CI:-}" = true ] || [ "${SALON_WERROR:-}" = ON ]; then werror=ON; fi
case "$mode" in
  --sanitize)
    dir=build-asan
    flags=(-DSALON_SANITIZE=ON -DSALON_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
    target=()
    ctest_args=(-LE flow)  # the game's flow plays below, once, with the headless flows
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ;;
  --tsan)
    dir=build-tsan
    flags=(-DSALON_TSAN=ON -DSALON_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    target=(--target threaded_tests)
    ctest_args=(-L 'threaded')
    export TSAN_OPTIONS=halt_on_error=1
    ;;
  "")
    dir=build
    flags=(-DCMAKE_BUILD_TYPE=Release)
    target=()
    ctest_args=()
    ;;
  *) echo "unknown option $mode" >&2; exit 2 ;;
esac
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cmake -S . -B "$dir" -G Ninja "${flags[@]}" -DSALON_WERROR="$werror"
cmake --build "$dir" -j "$jobs" "${target[@]}"
ctest --test-dir "$dir" --output-on-failure -j "$jobs" "${ctest_args[@]}"
# Parameterised tests carry readable names, not gtest's byte dumps of their parameters.
if ctest --test-dir "$dir" -N | grep -q 'byte object'; then
  echo "a parameterised test has no readable name (ctest -N shows 'byte object')"
  exit 1
fi
# The sanitizer row also plays the headless start-up, ad test and ads demo flows.
if [ "$mode" = --sanitize ]; then bash scripts/headless_flows.sh "$dir"; fi
