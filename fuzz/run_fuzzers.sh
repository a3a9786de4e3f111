#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a fixed number of runs
# (default 20000), seeded from the shipped files and the kept regressions.
#   fuzz/run_fuzzers.sh [RUNS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
build=$(realpath -m "${2:-build-fuzz}")  # absolute: the targets change directory
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPUSHWRIGHT_FUZZ=ON -DPUSHWRIGHT_TESTS=OFF -DPUSHWRIGHT_BENCHMARKS=OFF > "$build.configure.log"
cmake --build "$build" -j "$(nproc)" > "$build.build.log"

gamedir="$build/gamedir"
corpus="$build/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
seed_into() {  # seed_into TARGET FILES...
  local target=$1
  shift
  mkdir -p "$corpus/$target"
  local file
  for file in "$@"; do
    [ -f "$file" ] && cp "$file" "$corpus/$target/$(echo "$file" | tr '/' '_')"
  done
  return 0
}
shopt -s nullglob
seed_into level_file_fuzz "$gamedir"/levelpacks/*/level*.lev
seed_into solve_fuzz "$gamedir"/levelpacks/*/level*.lev
seed_into theme_fuzz "$gamedir"/levelpacks/*/colors.txt
seed_into credits_fuzz "$gamedir"/levelpacks/*/credits.dat
seed_into progress_fuzz fuzz/seeds/progress/*
seed_into notation_fuzz assets/levels/*/levels.txt fuzz/seeds/notation/*
seed_into pack_tree_fuzz fuzz/seeds/pack_tree/*

for target in level_file_fuzz theme_fuzz credits_fuzz progress_fuzz notation_fuzz pack_tree_fuzz solve_fuzz; do
  regressions=(fuzz/regressions/$target/*)
  if [ ${#regressions[@]} -gt 0 ]; then
    "$build/fuzz/$target" "${regressions[@]}" > "$build/$target.regressions.log" 2>&1
  fi
  target_runs=$runs
  # Each run of the pack tree plants and removes a folder of entries: a quarter as many.
  [ "$target" = pack_tree_fuzz ] && target_runs=$((runs / 4))
  # The solver spends milliseconds on a level where the readers spend microseconds.
  [ "$target" = solve_fuzz ] && target_runs=$((runs / 10))
  # A run that waits (on a pipe, say) fails at the timeout instead of hanging.
  "$build/fuzz/$target" -runs="$target_runs" -max_len=4096 -timeout=30 "$corpus/$target" > "$build/$target.log" 2>&1 || {
    echo "fuzz target $target failed:"; tail -40 "$build/$target.log"; exit 1; }
  echo "fuzz $target: $(grep -o 'Done [0-9]* runs[^$]*' "$build/$target.log" | tail -1)"
done
