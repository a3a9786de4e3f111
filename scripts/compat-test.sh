#!/usr/bin/env bash
# Runs the built tests again with sdl12-compat (SDL 1.2 on top of SDL2, which
# some handheld firmwares ship instead of SDL 1.2) in place of SDL 1.2: its
# library is unpacked from Debian's package beside the build, not installed,
# and found first through LD_LIBRARY_PATH.
#   scripts/compat-test.sh BUILD_DIR [CTEST ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
build=$(realpath "${1:?usage: scripts/compat-test.sh BUILD_DIR [ctest arguments]}")
shift
ensure_packages libsdl2-2.0-0
compat=$PWD/build-sdl12-compat
version=$(package_candidate libsdl1.2-compat)
if [ "$(cat "$compat/version" 2>/dev/null)" != "$version" ]; then
  rm -rf "$compat"
  mkdir -p "$compat/debs"
  (cd "$compat/debs" && apt-get download -q libsdl1.2-compat) 2>&1 | grep -v unsandboxed || true
  dpkg-deb -x "$compat"/debs/*.deb "$compat/root"
  echo "$version" > "$compat/version"
fi
libs=$(dirname "$(find "$compat/root" -name 'libSDL-1.2.so.0' | head -1)")
export LD_LIBRARY_PATH=$libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
# Proof that the tests load sdl12-compat, not the system's SDL 1.2.
probe=$(find "$build/tests" -maxdepth 1 -name '*_tests' -type f | head -1)
loaded=$(ldd "$probe" | grep 'libSDL-1.2.so.0')
echo "sdl12-compat $version: $loaded"
case $loaded in *"$libs"*) ;; *) echo "the tests do not load sdl12-compat" >&2; exit 1 ;; esac
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
