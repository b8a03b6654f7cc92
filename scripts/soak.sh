#!/usr/bin/env bash
# The SDK chaos soak for a full simulated hour: the whole game played by a seeded monkey
# at a fixed step, faster than real time, against sandbox SDKs that fail, answer late
# and twice; its monitor checks the rules as it plays (README, "Hardening"). Builds
# build/ (Release) first, or build-asan/ with --sanitize. Exits non-zero when a rule
# was broken (or a sanitizer spoke); the report names the start of the game and the
# game-clock time of each broken rule, and --trace replays a seed's story.
#   scripts/soak.sh                          seeds 1, 2 and 3, 60 simulated minutes each
#   scripts/soak.sh --seeds "4 5" --minutes 120
#   scripts/soak.sh --sanitize               the same under ASan + UBSan (slower)
#   scripts/soak.sh -- --seed 9 --trace      anything after -- goes to salon_soak as it is
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="1 2 3"
minutes=60
dir=build
flags=(-DCMAKE_BUILD_TYPE=Release)
pass=()
while (($#)); do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --minutes) minutes="$2"; shift 2 ;;
    --sanitize)
      dir=build-asan
      flags=(-DSALON_SANITIZE=ON -DSALON_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
      export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
      shift ;;
    --) shift; pass=("$@"); break ;;
    -h | --help) sed -n '2,11p' "$0"; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
cmake -S . -B "$dir" -G Ninja "${flags[@]}" > /dev/null
cmake --build "$dir" -j "$(nproc)" --target salon_soak
if ((${#pass[@]})); then
  exec "$dir/soak/salon_soak" "${pass[@]}"
fi
failed=0
for seed in $seeds; do
  echo "== soak: seed $seed, $minutes simulated minutes"
  "$dir/soak/salon_soak" --minutes "$minutes" --seed "$seed" | grep -v '^minute ' || failed=1
done
exit "$failed"
