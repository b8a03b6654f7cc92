#!/usr/bin/env bash
# Builds the benchmarks (Release, build/), runs every one of bench/ and SDL's own
# testsprite2 (Debian's libsdl2-tests) beside our BM_MovingSprites, and prints one table:
# each benchmark's figure with its aim (bench/aims.txt), and for each sprite count the
# frames per second of ours over testsprite2's. Both sprite programs draw the same
# 32 x 32 icon (testsprite2's icon.bmp, as a PNG for ours) moving in a 640 x 480 window
# with SDL's software renderer on the same video driver (SDL_VIDEODRIVER, default
# "dummy"). The game's start-up in a window is measured beside a bare SDL program's
# (bench/bare_first_frame.cpp, spawned in turn with the game on an Xvfb display of the
# start-up benchmark's own), and the table prints the game's figure over the bare
# program's. The figures are printed; nothing passes or fails.
#   scripts/perf-table.sh                         sprite counts 100 1000 5000 10000
#   scripts/perf-table.sh --sprites "100 1000"
#   scripts/perf-table.sh --rounds 3 --seconds 6  rounds of both (each side's best counts),
#                                                 each testsprite2 run (it reports every 5 s)
set -euo pipefail
cd "$(dirname "$0")/.."
counts="100 1000 5000 10000"
seconds=6
rounds=3
while (($#)); do
  case "$1" in
    --sprites) counts="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    -h | --help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
out=build/perf
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc)" > /dev/null
rm -rf "$out"
mkdir -p "$out"

testsprite=/usr/libexec/installed-tests/SDL2/testsprite2
if [ -x "$testsprite" ] && command -v convert > /dev/null; then
  # testsprite2 keys out the colour of the icon's first pixel; the PNG makes it transparent.
  convert "$(dirname "$testsprite")/icon.bmp" -alpha set -fill none -draw 'color 0,0 replace' "png32:$out/icon.png"
  export SALON_SPRITE_PNG="$PWD/$out/icon.png"
else
  echo "no testsprite2 (apt-get install libsdl2-tests) or ImageMagick: ours runs alone on a stand-in sprite" >&2
  testsprite=""
fi

for b in build/bench/*_bench; do
  name="$(basename "$b")"
  [ "$name" = sprite_bench ] && continue
  echo "running $name" >&2
  "$b" --benchmark_out="$out/$name.json" --benchmark_out_format=json > "$out/$name.txt" 2>&1
done

# Ours and theirs one after the other at each count, so that both see the same machine,
# in several rounds: each side's best round counts, which keeps out the moments another
# program had the processor.
filters=()
for round in $(seq "$rounds"); do
  for n in $counts; do
    echo "round $round: BM_MovingSprites/$n and testsprite2 $n" >&2
    build/bench/sprite_bench --benchmark_filter="BM_MovingSprites/$n/" --benchmark_min_time=2 \
      --benchmark_out="$out/sprite_bench_${n}_$round.json" --benchmark_out_format=json > /dev/null 2>&1
    filters+=("$out/sprite_bench_${n}_$round.json")
    if [ -n "$testsprite" ]; then
      (cd "$(dirname "$testsprite")" && timeout -s TERM "$seconds" ./testsprite2 --renderer software "$n" 2>&1 || true) \
        >> "$out/testsprite2_$n.log"
    fi
  done
done
if [ -n "$testsprite" ]; then
  for n in $counts; do
    fps="$(grep -o '[0-9.]* frames per second' "$out/testsprite2_$n.log" | awk '$1 > m {m = $1} END {if (m) print m}')"
    [ -n "$fps" ] && echo "$n $fps" >> "$out/testsprite2.txt"
  done
fi
# One file for the sprite runs, as for the other executables: each case's best round.
python3 - "$out/sprite_bench.json" "${filters[@]}" << 'EOF'
import json, sys
best = {}
for path in sys.argv[2:]:
    with open(path, encoding="utf-8") as f:
        for b in json.load(f).get("benchmarks", []):
            if b["name"] not in best or b["real_time"] < best[b["name"]]["real_time"]:
                best[b["name"]] = b
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump({"benchmarks": list(best.values())}, f)
EOF
rm -f "$out"/sprite_bench_*_*.json

echo "video driver $SDL_VIDEODRIVER, SDL software renderer, 640 x 480; sprites: best of $rounds rounds each"
python3 scripts/perf_table.py bench/aims.txt "$out"
