#!/usr/bin/env bash
# Builds the game for a handheld (armhf, arm64) or a desktop (amd64) and writes
# OUTDIR/pushwright-ARCH.tar.gz: one folder with the game, its launcher
# pushwright.sh, every shared library it needs beyond the C library, and the
# game files. A system with only the C library runs it.
#   scripts/bundle.sh ARCH OUTDIR
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/cross.sh
arch=${1:?usage: scripts/bundle.sh armhf|arm64|amd64 OUTDIR}
out=$(realpath -m "${2:?usage: scripts/bundle.sh armhf|arm64|amd64 OUTDIR}")
triplet=$(cross_triplet "$arch")
build=build-bundle-$arch
# The C++ runtime goes into the game itself: firmwares differ in theirs. No
# run path: the game finds its libraries through the launcher alone.
options=(-DCMAKE_BUILD_TYPE=Release -DPUSHWRIGHT_TESTS=OFF -DPUSHWRIGHT_BENCHMARKS=OFF
  "-DCMAKE_EXE_LINKER_FLAGS=-static-libstdc++ -static-libgcc" -DCMAKE_SKIP_RPATH=ON)
if [ "$arch" = "$(dpkg --print-architecture)" ]; then
  ensure_packages "${BuildPackages[@]}"
  cmake -S . -B "$build" "${options[@]}" > "$build.configure.log"
  build_logged "$build" --target pushwright gamedir
  gamedir=$build/gamedir
  strip=strip
else
  ensure_cross_packages "$arch"
  configure_cross "$arch" "$build" "${options[@]}" > "$build.configure.log"
  build_logged "$build" --target pushwright
  gamedir=build-host/gamedir
  strip=$triplet-strip
fi

stage=$build/stage
folder=$stage/pushwright
rm -rf "$stage"
mkdir -p "$folder/lib/sdl"
cp -r "$gamedir"/. "$folder"
$strip -o "$folder/pushwright" "$build/pushwright"
scripts/bundle-libs.sh "$arch" "$folder/pushwright" "$folder/lib"
mv "$folder"/lib/libSDL-1.2.so.* "$folder/lib/sdl/"
cp scripts/pushwright.sh "$folder/pushwright.sh"
chmod +x "$folder/pushwright.sh"

mkdir -p "$out"
tar -C "$stage" -czf "$out/pushwright-$arch.tar.gz" pushwright
# The newest C library version any of it asks for: older firmwares cannot run it.
glibc=$(find "$folder" -type f \( -name pushwright -o -name '*.so*' \) -exec readelf -V {} + |
  grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -1)
echo "$out/pushwright-$arch.tar.gz: $(du -k "$out/pushwright-$arch.tar.gz" | cut -f1) KiB," \
  "$(du -sk "$folder" | cut -f1) KiB unpacked, $(find "$folder/lib" -name '*.so*' | wc -l) libraries," \
  "needs ${glibc/_/ } or newer"
