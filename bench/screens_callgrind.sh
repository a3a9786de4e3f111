#!/usr/bin/env bash
# Instructions per pass of the title menu, the stage select, the game, the
# editor and the name entry in their heaviest state, counted by callgrind over
# the measured passes of screens_bench. Usage: bench/screens_callgrind.sh [BUILD-DIR] (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench="$build/bench/screens_bench"
[ -x "$bench" ] || { echo "build $bench first (cmake --build $build --target screens_bench)"; exit 1; }
passes=200  # 4 runs of 50 passes, fixed in screens_bench.cpp
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for name in BM_TitlePass BM_StageSelectPass900Parts BM_GamePass900Parts BM_GamePassShippedLevel \
    BM_EditorPass900Parts BM_TextEntryPass; do
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/$name" \
    "$bench" --benchmark_filter="^$name/" > /dev/null 2>&1
  total=$(awk '/^(summary|totals):/ {print $2; exit}' "$out/$name")
  printf '%-28s %9d instructions per pass\n' "$name" $((total / passes))
done
