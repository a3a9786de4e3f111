#!/usr/bin/env bash
# Instructions per frame of the real game on its title screen, the music's
# mixing included: the game runs under callgrind for a while with the dummy
# drivers (its audio thread mixes the title tune in real time), then quits.
# Prints the main thread's instructions per frame, the audio thread's per
# 20 ms and their sum. Usage: bench/title_frame_callgrind.sh [BUILD-DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-20}
game="$(pwd)/$build/pushwright"
[ -x "$game" ] || { echo "build $game first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in font.ttf font1.ttf graphics sound music levelpacks; do
  ln -s "$(pwd)/$build/gamedir/$name" "$work/$name"
done
cd "$work"
# The quit request comes as a signal, which SDL turns into a quit event.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s INT "$seconds" \
  valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$work/out" "$game" \
  > /dev/null 2>&1 || true
python3 - "$work" "$seconds" <<'PY'
import glob, re, sys
work, seconds = sys.argv[1], float(sys.argv[2])

def calls_to(text, name):
    """Calls to a function and their inclusive instructions, summed."""
    ids = re.findall(r"^c?fn=\((\d+)\) " + re.escape(name) + r"$", text, re.M)
    if not ids:
        return 0, 0
    found = re.findall(r"^cfn=\(%s\)(?: .*)?\ncalls=(\d+) .*\n\S+ (\d+)" % ids[0], text, re.M)
    return sum(int(c) for c, _ in found), sum(int(i) for _, i in found)

main_ir, frames, others = 0, 0, 0
for path in sorted(glob.glob(work + "/out-*")):
    text = open(path, errors="replace").read()
    total = int(re.search(r"^totals: (\d+)", text, re.M).group(1))
    shown, _ = calls_to(text, "ShowFrame()")
    if shown:
        frames = shown
        _, main_ir = calls_to(text, "TitleScreen()")
    else:
        others += total
print("%d frames in %.0f s" % (frames, seconds))
print("title screen  %8d instructions per frame" % (main_ir // max(frames, 1)))
print("audio thread  %8d instructions per 20 ms" % (others * 0.02 / seconds))
print("together      %8d" % (main_ir // max(frames, 1) + others * 0.02 / seconds))
PY
