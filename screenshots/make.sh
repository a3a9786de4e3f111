#!/usr/bin/env bash
# Builds the game and saves the README pictures into docs/images from frames
# of the running game. Run it again whenever the look of a screen changes.
# Names given as arguments (title, stage_select, game, ..., looks) make only
# those; "looks" is a level of every shipped pack, in docs/images/looks.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BuildPackages[@]}" "${TestPackages[@]}"
cmake -S . -B build-screenshots -DCMAKE_BUILD_TYPE=Release -DPUSHWRIGHT_BENCHMARKS=OFF
cmake --build build-screenshots -j "$(nproc)" --target make-screenshots
mkdir -p docs/images/looks
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build-screenshots/make-screenshots "$PWD/docs/images" "$@"
