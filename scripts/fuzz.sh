#!/usr/bin/env bash
# Builds the fuzz targets (build-fuzz/, clang, libFuzzer, ASan + UBSan) and runs each
# one on its seed corpus and its regression inputs. A crash, a sanitizer report, a leak,
# a time-out or running out of memory fails the run; the input is kept in
# build-fuzz/artifacts/<target>/ (fuzz/README.md says how to turn it into a test).
#   scripts/fuzz.sh                     every target for 30 s (CI)
#   scripts/fuzz.sh --time 300          every target for 300 s
#   scripts/fuzz.sh --runs 1000000      the long run: a million inputs each
#   scripts/fuzz.sh fuzz_qa_script ...  only these targets
# FUZZ_JOBS (default 2) targets run at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=30
runs=""
only=()
while (($#)); do
  case "$1" in
    --time) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; seconds=0; shift 2 ;;
    -h | --help) sed -n '2,10p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) only+=("$1"); shift ;;
  esac
done
jobs="${FUZZ_JOBS:-2}"
dir=build-fuzz

started=$(date +%s)
cmake -S . -B "$dir" -G Ninja -DSALON_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$dir" -j "$(nproc)"
built=$(date +%s)
echo "fuzz build: $((built - started)) s"

mapfile -t targets < "$dir/fuzz_targets.txt"
if ((${#only[@]})); then targets=("${only[@]}"); fi

# Readers that take a file get it on a memory file system where there is one.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
llvm_bin="$(clang++ -print-prog-name=llvm-symbolizer 2>/dev/null || true)"
if [ -x "$llvm_bin" ]; then export ASAN_SYMBOLIZER_PATH="$llvm_bin"; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

dict_of() {
  case "$1" in
    fuzz_hair_layout) echo fuzz/layout.dict ;;
    fuzz_qa_script) echo fuzz/qa_script.dict ;;
    fuzz_png_sprite) echo fuzz/png.dict ;;
    fuzz_tc_string) echo fuzz/tc_string.dict ;;
    *) echo fuzz/json.dict ;;
  esac
}

run_one() {
  local t="$1" name="${1#fuzz_}"
  local work="$dir/corpus/$name" artifacts="$dir/artifacts/$name"
  mkdir -p "$work" "$artifacts"
  local limits=(-timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1)
  if [ -n "$runs" ]; then limits+=(-runs="$runs"); else limits+=(-max_total_time="$seconds"); fi
  local inputs=("$work" "fuzz/corpus/$name")
  [ -d "fuzz/regressions/$name" ] && inputs+=("fuzz/regressions/$name")
  "$dir/fuzz/$t" "${limits[@]}" -dict="$(dict_of "$t")" -artifact_prefix="$artifacts/" "${inputs[@]}" \
    > "$dir/$t.log" 2>&1
}

declare -A pids=()
failed=()
finish() {
  local t="$1" rc="$2" stats
  stats="$(grep -E '^stat::number_of_executed_units' "$dir/$t.log" | awk '{print $2}' | tail -1)"
  if [ "$rc" -eq 0 ]; then
    printf '%-28s ok      %10s inputs\n' "$t" "${stats:-?}"
  else
    printf '%-28s FAILED  (exit %s) %s\n' "$t" "$rc" "$(ls "$dir/artifacts/${t#fuzz_}" 2>/dev/null | tail -1)"
    grep -E 'ERROR|SUMMARY|fuzz:|runtime error' "$dir/$t.log" | head -5 | sed 's/^/    /'
    failed+=("$t")
  fi
}
for t in "${targets[@]}"; do
  while ((${#pids[@]} >= jobs)); do
    wait -n -p done_pid && rc=0 || rc=$?
    for k in "${!pids[@]}"; do
      if [ "${pids[$k]}" = "${done_pid:-}" ]; then
        finish "$k" "$rc"
        unset "pids[$k]"
      fi
    done
  done
  run_one "$t" &
  pids[$t]=$!
done
for k in "${!pids[@]}"; do
  wait "${pids[$k]}" && rc=0 || rc=$?
  finish "$k" "$rc"
done

echo "fuzz runs: $(($(date +%s) - built)) s for ${#targets[@]} targets"
if ((${#failed[@]})); then
  echo "fuzzing found faults in: ${failed[*]} (logs: $dir/<target>.log)"
  exit 1
fi
echo "fuzzing found nothing"
