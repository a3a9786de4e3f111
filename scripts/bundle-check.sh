#!/usr/bin/env bash
# Starts a bundle as a fresh card would hold it: in a chroot with nothing but
# ARCH's C library, a static busybox for the launcher's shell and, for ARM,
# qemu-user. Checks the start-up lines and a clean exit on a quit request
# (SIGTERM, which SDL turns into one), and prints how long both took.
#   scripts/bundle-check.sh ARCH TARBALL [--x11 SCREENSHOT.png]
# With --x11 the game opens a real window on an Xvfb display instead and plays
# the first shipped level with its stored solution; the screen is saved before
# the last move (SCREENSHOT-playing.png) and after it (SCREENSHOT.png).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/cross.sh
arch=${1:?usage: scripts/bundle-check.sh ARCH TARBALL [--x11 SCREENSHOT.png]}
tarball=$(realpath "${2:?usage: scripts/bundle-check.sh ARCH TARBALL [--x11 SCREENSHOT.png]}")
screenshot=""
[ "${3:-}" = --x11 ] && screenshot=$(realpath -m "${4:?--x11 wants a file for the screenshot}")
triplet=$(cross_triplet "$arch")
qemu=$(cross_qemu "$arch")
packages=(busybox-static "libc6:$arch")
[ -n "$qemu" ] && packages+=(qemu-user-static)
[ -n "$screenshot" ] && packages+=(xvfb xdotool imagemagick libx11-data)
ensure_packages "${packages[@]}"

card=$(mktemp -d /tmp/pushwright-card-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$card"
}
trap cleanup EXIT
dpkg -L "libc6:$arch" | while read -r path; do
  [ -d "$path" ] && continue  # the folders come with their files (/lib may be a link)
  mkdir -p "$card$(dirname "$path")"
  cp -a "$path" "$card$path"
done
mkdir -p "$card/bin" "$card/usr/bin" "$card/tmp" "$card/dev"
mknod -m 666 "$card/dev/null" c 1 3
cp /bin/busybox "$card/bin/busybox"
for tool in sh dirname readlink; do ln -s busybox "$card/bin/$tool"; done
wrapper=""
if [ -n "$qemu" ]; then
  cp "$(command -v "$qemu")" "$card/usr/bin/$qemu"
  wrapper=/usr/bin/$qemu
fi
tar -xzf "$tarball" -C "$card"
[ -x "$card/pushwright/pushwright.sh" ] || { echo "$tarball holds no pushwright/pushwright.sh" >&2; exit 1; }

video=(SDL_VIDEODRIVER=dummy)
if [ -n "$screenshot" ]; then
  display=:$((90 + RANDOM % 400))
  Xvfb "$display" -screen 0 320x240x16 -nolisten tcp > "$card/xvfb.log" 2>&1 &
  pids+=($!)
  sleep 2
  video=(SDL_VIDEODRIVER=x11 DISPLAY="$display")
  # Part of any system that runs X: without it Xlib cannot open the display.
  mkdir -p "$card/usr/share/X11"
  cp -a /usr/share/X11/locale "$card/usr/share/X11/"
fi

log=$card/console.log
: > "$log"
start=$(date +%s%N)
env -i PATH=/bin:/usr/bin "${video[@]}" SDL_AUDIODRIVER=dummy PUSHWRIGHT_WRAPPER="$wrapper" \
  "$(command -v chroot)" "$card" /bin/sh /pushwright/pushwright.sh > "$log" 2>&1 &
game=$!
pids+=("$game")
elapsed() {  # seconds since the start, to the millisecond
  local ms=$((($(date +%s%N) - start) / 1000000))
  printf '%d.%03d' $((ms / 1000)) $((ms % 1000))
}
waited=0
until grep -q 'Succesfully Loaded fonts' "$log"; do
  kill -0 "$game" 2>/dev/null || { cat "$log"; echo "the game ended before its start-up lines" >&2; exit 1; }
  [ "$waited" -lt 600 ] || { cat "$log"; echo "no start-up lines after 60 s" >&2; exit 1; }
  sleep 0.1
  waited=$((waited + 1))
done
started=$(elapsed)

if [ -n "$screenshot" ]; then
  export DISPLAY=$display
  sleep 3  # the title screen's first frames
  xdotool mousemove 160 120  # keys go to the window under the pointer
  press() { xdotool key --delay 120 "$@"; sleep 0.6; }
  press ctrl  # Play Selected LevelPack
  press ctrl  # level 1 in the stage select
  solution=$(head -1 "assets/levels/$(ls assets/levels | grep -m1 '^1_')/solutions.txt")
  for ((i = 0; i < ${#solution}; i++)); do
    [ "$i" -eq $((${#solution} - 1)) ] && import -window root "${screenshot%.png}-playing.png"
    case ${solution:i:1} in
      [uU]) press Up ;; [dD]) press Down ;; [lL]) press Left ;; [rR]) press Right ;;
    esac
  done
  sleep 2
  import -window root "$screenshot"
  echo "level 1 played ($solution): ${screenshot%.png}-playing.png before the last move, $screenshot after"
fi

# Asked again and again: the title screen drops the first event it finds. The
# time of the exit is that of the whole start-up, a frame and the shutdown.
for _ in $(seq 300); do
  kill -TERM "$game" 2>/dev/null || break
  sleep 0.2
done
status=0
wait "$game" || status=$?
cat "$log"
for line in "SDL Succesfully initialized" "Succesfully Set 320x240x16" "Audio Succesfully initialised!" \
  "Succesfully initialized TTF" "Succesfully Loaded fonts"; do
  grep -qx "$line" "$log" || { echo "missing start-up line: $line" >&2; exit 1; }
done
[ "$status" -eq 0 ] || { echo "the game exited with status $status" >&2; exit 1; }
echo "$arch bundle: start-up lines after ${started} s, clean exit on a quit request after $(elapsed) s"
