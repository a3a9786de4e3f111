#!/usr/bin/env bash
# Solves every level of one of cavepacker-data's single-level sets that fits
# the grid, several at once, and prints a line a level and then the totals:
#   bench/solver_sets.sh BUILD SET SECONDS JOBS [solve options...]
# e.g. bench/solver_sets.sh build-rel xsokoban 60 4 --any
#      bench/solver_sets.sh build-rel xsokoban 60 1 --any --threads 4
#      bench/solver_sets.sh build-rel microban02_ 10 4
# SET is the files' stem before the number (xsokoban, microban01_,
# sasquatch01_, gri ...). Times are the machine's of the moment: run it
# with JOBS (times the solve's --threads) well under the free cores.
# PUSHWRIGHT_CAVEPACKER_MAPS names the maps folder when dpkg does not know
# the package.
set -euo pipefail
if [ $# -lt 4 ]; then
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
build=$1 set=$2 seconds=$3 jobs=$4
shift 4
tool="$build/pushwright-levels"
maps=${PUSHWRIGHT_CAVEPACKER_MAPS:-$(dpkg -L cavepacker-data 2>/dev/null | grep '/maps$' | head -n 1 || true)}
if [ -z "$maps" ] || [ ! -d "$maps" ]; then
  echo "solver_sets: cavepacker-data's maps folder is not found" >&2
  exit 2
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export tool seconds out
ls "$maps" | grep -E "^${set}[0-9]{4}\.sok$" | sort | xargs -P "$jobs" -I{} sh -c \
  'n=$(echo {} | sed "s/.*\([0-9]\{4\}\)\.sok$/\1/"); "$tool" solve "$0/{}" --time "$seconds" "$@" 2>&1 | head -n 1 | sed "s|^.*: level 1 [^:]*(line [0-9]*): |$n |" > "$out/$n"' \
  "$maps" "$@" || true
cat "$out"/* | grep -v 'not a level of the game' | sort -n | tee "$out/all" | cut -c1-160
fitting=$(wc -l < "$out/all")
solved=$(grep -c ' solved' "$out/all" || true)
positions=$(grep -o '[0-9]* positions' "$out/all" | awk '{s += $1} END {print s + 0}')
unsolved=$( (grep -v ' solved' "$out/all" || true) | awk '{print $1 + 0}' | tr '\n' ' ')
echo "$set: $solved of $fitting solved within $seconds s ($*); $positions positions; not solved: $unsolved"
