#!/usr/bin/env bash
# Instructions per pass of each screen benchmark on ARM: screens_bench
# cross-built for ARCH runs under qemu-user with the instruction-counting
# plugin of bench/qemu, which collects the passes that callgrind would
# (the main thread only). Usage: bench/screens_qemu.sh [ARCH] (default armhf)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/cross.sh
arch=${1:-armhf}
qemu=$(cross_qemu "$arch")
qemu=${qemu%-static}  # the static qemu cannot load plugins
ensure_cross_packages "$arch" qemu-user "libbenchmark-dev:$arch" valgrind
build=build-bench-$arch
configure_cross "$arch" "$build" -DPUSHWRIGHT_TESTS=OFF > "$build.configure.log"
build_logged "$build" --target screens_bench
plugin=$build/insn_count.so
gcc -shared -fPIC -O2 -Wall -Wextra -o "$plugin" bench/qemu/insn_count.c
passes=200  # 4 runs of 50 passes, fixed in screens_bench.cpp
for name in $("$qemu" "$build/bench/screens_bench" --benchmark_list_tests | cut -d/ -f1); do
  line=$("$qemu" -plugin "$plugin" -d plugin "$build/bench/screens_bench" \
    --benchmark_filter="^$name/" 2>&1 | grep '^instructions:' || true)
  collected=$(echo "$line" | awk '{print $2}')
  [ -n "$collected" ] || { echo "$name: no count"; continue; }
  printf '%-28s %9d instructions per pass on %s\n' "$name" $((collected / passes)) "$arch"
done
