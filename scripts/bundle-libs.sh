#!/usr/bin/env bash
# Copies into LIBDIR every shared library that PROGRAM needs, directly or
# through other libraries, apart from the C library itself: the NEEDED entries
# of each ELF file are looked up in ARCH's library folders (and the file's own
# RUNPATH), as the dynamic loader of a Debian system for ARCH would.
#   scripts/bundle-libs.sh ARCH PROGRAM LIBDIR
set -euo pipefail
arch=$1
program=$(realpath "$2")
libdir=$(realpath "$3")
cd "$(dirname "$0")/.."
source scripts/cross.sh
triplet=$(cross_triplet "$arch")
folders=("/usr/lib/$triplet" "/lib/$triplet")

# Every library of the C library package is on any system that runs the game.
declare -A libc
while read -r path; do
  libc[$(basename "$path")]=1
done < <(dpkg -L "libc6:$arch" | grep -E '\.so(\.[0-9]+)*$' | grep -v /gconv/)

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }
runpath() { readelf -d "$1" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]$/\1/p' | tr ':' '\n'; }

declare -A copied
queue=("$program")
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  mapfile -t search < <(runpath "$file")
  for name in $(needed "$file"); do
    [ -n "${libc[$name]:-}" ] || [ -n "${copied[$name]:-}" ] && continue
    found=""
    for folder in "${search[@]}" "${folders[@]}"; do
      [ -e "$folder/$name" ] && { found=$folder/$name; break; }
    done
    [ -n "$found" ] || { echo "$name, needed by $file, is not in ${folders[*]}" >&2; exit 1; }
    cp -L "$found" "$libdir/$name"
    copied[$name]=1
    queue+=("$libdir/$name")
  done
done
