#!/usr/bin/env bash
# Figures for the web build, measured in one run beside the native build:
#  - the download: wasm, js and data, raw and gzip'd
#  - a headless frame of the heaviest level (the one slowest natively), riding
#    at full throttle: native, under Node, and in the Chromium page
#  - the time from opening the page to the first menu frame in Chromium, and
#    the game's own time for a drawn menu frame there
#  - a drawn frame of levels 1 and 11 at 1280x720, low, in the page against
#    the desktop's drawn-frame benchmark, both on Mesa's llvmpipe with one
#    raster thread (Chromium's WebGL through ANGLE on the system's GL), and
#    the page's figure on Chromium's own SwiftShader beside them
#   scripts/web-bench.sh [SECONDS]     (default 20 s of game time; needs build/ and build-web/;
#                                       the desktop's benchmark builds into build-bench/)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web="${RM_WEB_OUT:-$here/build-web}"
native="${RM_NATIVE:-$here/build/ride-missions}"
seconds="${1:-20}"
[ -f "$web/ride-missions.wasm" ] || { echo "web-bench: no web build in $web (scripts/web.sh)" >&2; exit 2; }
[ -x "$native" ] || { echo "web-bench: no native build at $native" >&2; exit 2; }
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

bench_dir="$web/bench"
mkdir -p "$bench_dir"
trap 'rm -rf "$bench_dir"' EXIT

# Level L at full throttle on the bike for SECS of game time: the scene,
# physics and every behaviour at work, nothing drawn. A run of one frame is
# timed too and taken off, so the figures are the frames alone, without
# starting up and loading the level.
ride_script() {
  printf '%s\n' "set GameManager.i_CurrentLevel $1" "set GameManager.i_GameMode 1" \
    "set GameManager.bus_Number 1" "load 2" "tap Hud/Brief/StoryBg/OkBtn" \
    "press Hud/BikePedals/Forward" "seconds $2"
}

now() { date +%s.%N; }
best_native_ms() {   # best of 3 wall-clock runs of the native build
  local best=999999 t0 t1 ms
  for _ in 1 2 3; do
    t0=$(now); "$native" --headless --scenes "$here/assets/scenes" --script "$1" >/dev/null 2>&1 || true; t1=$(now)
    ms=$(echo "($t1 - $t0) * 1000" | bc -l); if (( $(echo "$ms < $best" | bc -l) )); then best=$ms; fi
  done
  echo "$best"
}

echo "== download"
for f in ride-missions.wasm ride-missions.js ride-missions.data; do
  raw=$(stat -c %s "$web/$f")
  gz=$(gzip -9 -c "$web/$f" | wc -c)
  printf "  %-20s %9d bytes raw, %9d gzip'd\n" "$f" "$raw" "$gz"
done

frames=$(( seconds * 60 ))
echo "== headless frame, native, per level ($frames frames at full throttle)"
heaviest=1; worst=0
for level in 1 2 3 4 5 6 7 8 9 10 11 12; do
  ride_script "$level" 0.016 >"$bench_dir/level$level-start.rms"
  ride_script "$level" "$seconds" >"$bench_dir/level$level.rms"
  long_ms=$(best_native_ms "$bench_dir/level$level.rms")
  short_ms=$(best_native_ms "$bench_dir/level$level-start.rms")
  per=$(echo "($long_ms - $short_ms) * 1000 / $frames" | bc -l)
  printf "  level %2d  %7.1f us a frame\n" "$level" "$per"
  if (( $(echo "$per > $worst" | bc -l) )); then worst=$per; heaviest=$level; fi
done
echo "  heaviest: level $heaviest"

long="bench/level$heaviest.rms"
short="bench/level$heaviest-start.rms"
native_ms=$(echo "$(best_native_ms "$web/$long") - $(best_native_ms "$web/$short")" | bc -l)
node_long=$(cd "$web" && node "$here/web/bench/node_script.js" "$long" 3)
node_short=$(cd "$web" && node "$here/web/bench/node_script.js" "$short" 3)
node_ms=$(echo "$node_long - $node_short" | bc -l)
page=$(/usr/bin/python3 "$here/web/bench/page_figures.py" "$web" 3 "$long" "$short")
page_long=$(echo "$page" | sed -n "s|^script_ms $long=||p")
page_short=$(echo "$page" | sed -n "s|^script_ms $short=||p")
page_ms=$(echo "$page_long - $page_short" | bc -l)
echo "== headless frame of level $heaviest, in the same run: $frames frames, start-up taken off"
for row in "native:$native_ms" "node:$node_ms" "chromium:$page_ms"; do
  name=${row%%:*}; ms=${row#*:}
  printf "  %-9s %8.1f ms, %7.1f us a frame, %.2fx native\n" "$name" "$ms" \
    "$(echo "$ms * 1000 / $frames" | bc -l)" "$(echo "$ms / $native_ms" | bc -l)"
done
printf "  start-up and level load: native %.0f ms, node %.0f ms, chromium %.0f ms\n" \
  "$(best_native_ms "$web/$short")" "$node_short" "$page_short"

echo "== page in Chromium (SwiftShader)"
printf "  page opened to first menu frame: %s ms\n" "$(echo "$page" | sed -n 's/^first_frame_ms=//p')"
printf "  a drawn menu frame, the game's own time: %s ms\n" "$(echo "$page" | sed -n 's/^drawn_frame_ms=//p')"

# The drawn frame: the page runs one script frame to each drawn one and waits
# for each until it is on the canvas (a one-pixel read); the desktop's
# benchmark draws, swaps and reads a pixel the same way. The benchmark's
# rider steers to stay in play, the page's holds the throttle: the same level
# and vehicle, not the same picture frame for frame.
# Each level is ridden as the benchmark rides it: on the vehicle of its
# playthrough, the start shots over, the clock held, the throttle on; the
# page's figure is its last 2 s of frames.
drawn_levels=(1 11)
drawn_start() {   # LEVEL VEHICLE THROTTLE
  printf '%s\n' "set GameManager.i_CurrentLevel $1" "set GameManager.i_GameMode 1" \
    "set GameManager.bus_Number $2" "load 2" "tap Hud/Brief/StoryBg/OkBtn" "seconds 6" \
    "set GameManager.f_Munites 500" "press $3" "seconds 1" "seconds 2"
}
echo "== a drawn frame, 1280x720, low preset, one raster thread"
export LP_NUM_THREADS="${LP_NUM_THREADS:-1}"
drawn_start 1 3 RideCanvas/CarPedals/Accelerate >"$bench_dir/drawn1.rms"
drawn_start 11 4 Hud/BikePedals/Forward >"$bench_dir/drawn11.rms"
drawn_names=()
for level in "${drawn_levels[@]}"; do drawn_names+=("bench/drawn$level.rms"); done
page_mesa=$(/usr/bin/python3 "$here/web/bench/page_figures.py" --drawn mesa "$web" "${drawn_names[@]}")
page_swift=$(/usr/bin/python3 "$here/web/bench/page_figures.py" --drawn swiftshader "$web" "${drawn_names[@]}")
filter="LevelFrameVsClear/level:($(IFS='|'; echo "${drawn_levels[*]}"))/high:0"
"$here/scripts/bench.sh" "$filter" >/dev/null 2>&1
native_drawn=$(/usr/bin/python3 -c '
import json, re, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    m = re.search(r"level:(\d+)/high:0", b["name"])
    if m: print(m.group(1), "%.2f" % (b["ns_per_item"] / 1e6), "%.2f" % (b["baseline_ns"] / 1e6))
' "${BENCH_DIR:-$here/build-bench}/bench.json")
mesa_name=$(echo "$page_mesa" | sed -n 's/^renderer=//p')
echo "  page on ANGLE over Mesa: $mesa_name"
echo "  page on SwiftShader:     $(echo "$page_swift" | sed -n 's/^renderer=//p')"
echo "  desktop benchmark:       Mesa llvmpipe, offscreen window"
case "$mesa_name" in
  *llvmpipe*) ;;
  *) echo "  (the page did not reach llvmpipe here: its figures below are on another rasteriser than the desktop's)";;
esac
for level in "${drawn_levels[@]}"; do
  row=$(echo "$native_drawn" | awk -v l="$level" '$1 == l')
  nat=$(echo "$row" | awk '{print $2}'); clear=$(echo "$row" | awk '{print $3}')
  mesa=$(echo "$page_mesa" | sed -n "s|^drawn_ms bench/drawn$level.rms=\([0-9.]*\).*|\1|p")
  mesa_clear=$(echo "$page_mesa" | sed -n "s|^drawn_ms bench/drawn$level.rms=.* clear_ms=\([0-9.]*\).*|\1|p")
  swift=$(echo "$page_swift" | sed -n "s|^drawn_ms bench/drawn$level.rms=\([0-9.]*\).*|\1|p")
  printf "  level %2d  desktop %5.1f ms (clear %.1f)  page on llvmpipe %5.1f ms (clear %.1f), %.2fx  page on SwiftShader %5.1f ms\n" \
    "$level" "$nat" "$clear" "$mesa" "$mesa_clear" "$(echo "$mesa / $nat" | bc -l)" "$swift"
done
