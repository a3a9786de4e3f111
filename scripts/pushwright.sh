#!/bin/sh
# Starts Pushwright Tarvo in its own folder, where it finds its files and keeps
# the player's progress, with the libraries that came with it.
#   PUSHWRIGHT_SDL=system  use the system's SDL 1.2 instead of the bundled one
#                          (a firmware's sdl12-compat on SDL2, for KMS)
#   PUSHWRIGHT_WRAPPER     a command to run the game under (gdb, qemu-user)
here=$(dirname "$(readlink -f "$0" 2>/dev/null || echo "$0")")
cd "$here" || exit 1
libs=$PWD/lib
[ "${PUSHWRIGHT_SDL:-}" = system ] || libs=$libs:$PWD/lib/sdl
LD_LIBRARY_PATH=$libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
export LD_LIBRARY_PATH
exec ${PUSHWRIGHT_WRAPPER:-} ./pushwright "$@"
