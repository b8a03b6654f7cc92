#!/usr/bin/env bash
# The benchmarks that promise no heap allocation in their steady frames, run briefly:
# every allocation counter they report must read 0. The counts do not depend on the
# machine or on how many frames run; the times are printed and never judged.
#   scripts/bench-allocs.sh [BUILD_DIR]   (default build/, as scripts/test.sh leaves it)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cmake --build "$dir" --target engine_bench ads_bench render_bench
out="$dir/bench-allocs"
rm -rf "$out"
mkdir -p "$out"

# executable; benchmarks to run (a regex); allocation counter; benchmarks that must report 0
runs=(
  "engine_bench;BM_EngineFrame1000;allocs_per_frame;BM_EngineFrame1000"
  "ads_bench;BM_DispatcherEmptyDrain;allocs_per_drain;BM_DispatcherEmptyDrain"
  "render_bench;BM_DrawSprites2000|BM_SalonFrame;allocs/frame;BM_DrawSprites2000 BM_SalonFrame/0 BM_SalonFrame/1"
)
status=0
for run in "${runs[@]}"; do
  IFS=';' read -r exe filter counter expected <<<"$run"
  json="$out/$exe.json"
  "$dir/bench/$exe" --benchmark_filter="^($filter)" --benchmark_min_time=0.1 --benchmark_color=false \
    --benchmark_out="$json" --benchmark_out_format=json
  python3 - "$json" "$counter" $expected <<'PY' || status=1
import json, sys
path, counter, expected = sys.argv[1], sys.argv[2], sys.argv[3:]
runs = {b["name"]: b for b in json.load(open(path))["benchmarks"]}
bad = False
for name in expected:
    b = runs.get(name)
    if b is None or counter not in b:
        print(f"FAIL {name}: no {counter} counter reported")
        bad = True
    elif b[counter] != 0:
        print(f"FAIL {name}: {counter} = {b[counter]} (must be 0)")
        bad = True
    else:
        print(f"ok   {name}: {counter} = 0 over {b['iterations']} iterations")
sys.exit(1 if bad else 0)
PY
done
exit "$status"
