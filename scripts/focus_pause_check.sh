#!/bin/bash
# A check by hand in a real X window (needs Xvfb and xdotool): level 2 is
# ridden, the window is unmapped mid-ride, as a window manager does when it
# minimises it, and the level must sit paused until the script resumes it.
# Usage: scripts/focus_pause_check.sh [BUILD_DIR]   (default: build)
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "focus check: needs $tool" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'kill $xpid 2>/dev/null; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 100))
Xvfb $display -screen 0 1280x720x24 >/dev/null 2>&1 &
xpid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
"$build/ride-missions" --windowed --no-ads --size 320x180 --script scripts/focus_pause_check.rms \
    --trace "$work/trace" >"$work/out" 2>&1 &
game=$!
win=
for _ in $(seq 100); do win=$(xdotool search --name "Ride Missions" 2>/dev/null | head -1); [ -n "$win" ] && break; sleep 0.1; done
[ -n "$win" ] || { echo "focus check: no game window" >&2; cat "$work/out"; exit 1; }
xdotool windowfocus --sync "$win"
# The script writes its marker once the ride is under way.
for _ in $(seq 600); do grep -q focus_check "$work/trace" 2>/dev/null && break; sleep 0.2; done
xdotool windowunmap "$win"
wait $game
code=$?
grep -E '"(focus|timescale)"' "$work/trace"
[ $code -eq 0 ] && echo "focus check: paused on losing the window, resumed by the player" || cat "$work/out"
exit $code
