#!/usr/bin/env bash
# Runs the scripted session through the whole program under valgrind's
# memcheck: no invalid access, no use of uninitialised values, nothing of the
# game's own definitely or indirectly lost.
#   tests/valgrind/session.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-valgrind}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUSHWRIGHT_BENCHMARKS=OFF > "$build.configure.log"
cmake --build "$build" -j "$(nproc)" --target screens_tests > "$build.build.log"
log="$build/valgrind-session.log"
status=0
(cd "$build" && valgrind --error-exitcode=99 --leak-check=full \
  --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
  ./tests/screens_tests --gtest_filter='FullSession.*') > "$log" 2>&1 || status=$?
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|PASSED|FAILED" "$log" | sed 's/^==[0-9]*== /valgrind: /'
if [ "$status" -ne 0 ]; then
  echo "valgrind session failed (status $status), see $log"
  exit 1
fi
