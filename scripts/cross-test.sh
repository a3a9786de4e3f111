#!/usr/bin/env bash
# Cross-builds the tests for another architecture and runs them under qemu-user
# through CTest (without sanitizers: they do not run under qemu-user).
#   scripts/cross-test.sh ARCH [CTEST ARGUMENTS...]    ARCH: armhf or arm64
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/cross.sh
arch=${1:?usage: scripts/cross-test.sh armhf|arm64 [ctest arguments]}
shift
cross_qemu "$arch" > /dev/null || { echo "cross tests are for armhf or arm64" >&2; exit 1; }
ensure_cross_packages "$arch" "libgtest-dev:$arch"
build=build-cross-$arch
configure_cross "$arch" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUSHWRIGHT_BENCHMARKS=OFF \
  > "$build.configure.log"
build_logged "$build"
cd "$build"
ctest --output-on-failure -j "$(cross_jobs)" "$@"
