#!/usr/bin/env bash
# The code's own gates, as CI runs them: every C++ file as .clang-format lays it out,
# and clang-tidy with the project's .clang-tidy finding nothing (build-lint/).
#   scripts/lint.sh           both
#   scripts/lint.sh --format  the layout only (quick)
# clang-tidy reads the unity build's batches (a folder's files compiled together), so
# each header is parsed once a batch rather than once a file: a few minutes on two cores
# instead of half an hour. The batches include our .cpp files, so the header filter
# names them too, and the batches' own includes of .cpp files are not a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
jobs="$(nproc)"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#sources[@]} files"
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "lint: run clang-format -i on the files above" >&2
  exit 1
fi
[ "${1:-}" = --format ] && exit 0

dir=build-lint
# Only the compile commands are needed: no build, no precompiled headers (clang cannot
# read GCC's).
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALON_UNITY=ON \
  -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
mapfile -t units < <(python3 -c "
import json, sys
for entry in json.load(open(sys.argv[1])):
    print(entry['file'])" "$dir/compile_commands.json")
echo "clang-tidy: ${#units[@]} translation units, $jobs at a time"
filter="^${root}/(platform|salon|dressup|ads|startup|scenes|app|script|soak|assets|tests|bench|fuzz)/.*\.(h|cpp)$"
out="$dir/clang-tidy.txt"
printf '%s\n' "${units[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p "$dir" --quiet --header-filter="$filter" --checks=-bugprone-suspicious-include >"$out" 2>"$dir/clang-tidy.log" || true
# A batch that clang-tidy could not compile is a failure too, not silence.
if grep -q 'error:' "$out" "$dir/clang-tidy.log"; then
  grep -h 'error:' "$out" "$dir/clang-tidy.log" | sort -u >&2
  echo "lint: clang-tidy could not read every file" >&2
  exit 1
fi
warnings="$(grep -E ': warning: ' "$out" | sort -u || true)"
if [ -n "$warnings" ]; then
  echo "$warnings"
  echo "lint: clang-tidy: $(echo "$warnings" | wc -l) warnings" >&2
  exit 1
fi
echo "lint: clean"
