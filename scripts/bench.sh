#!/usr/bin/env bash
# Builds the benchmarks in release mode into their own folder, runs them
# pinned to one core, and prints one table: each figure, its baseline measured
# in the same run (a raw Bullet world, a plain hash map, plain loops) and the
# ratio between them, and allocations counted at malloc.
#   scripts/bench.sh                      everything
#   scripts/bench.sh 'Physics|Find'       only benchmarks matching a regex
#   scripts/bench.sh LevelFrameVsClear    each level's drawn frame at low and high
#                                         against a clear-and-swap of the same window
#   BENCH_CPU=3 BENCH_DIR=DIR scripts/bench.sh
# Drawn frames run on Mesa's software driver with one raster thread, as a
# phone's fill rate makes them (LP_NUM_THREADS=1 unless set).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BENCH_DIR:-$here/build-bench}"
filter="${1:-.}"

# The frame that saves and the scene load, each beside its baseline from the
# same run (a frame without a write; the gameplay scene's text parsed into a
# plain JSON document):  scripts/bench.sh disk-and-load
if [[ "$filter" == disk-and-load ]]; then
  filter='SettingsFrameWithWriteAgainstFrameWithout|GamePlaySceneLoadAgainstParse'
fi
jobs="${BENCH_JOBS:-$(( $(nproc 2>/dev/null || echo 2) > 6 ? 6 : $(nproc 2>/dev/null || echo 2) ))}"

cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRM_BUILD_TESTS=ON -DRM_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" -j "$jobs" --target rm_bench >&2

# One core, the last one unless told: figures from a benchmark hopping between
# cores, or sharing one with the build, are not worth comparing.
cpu="${BENCH_CPU:-$(( $(nproc 2>/dev/null || echo 1) - 1 ))}"
pin=()
if command -v taskset >/dev/null 2>&1; then
  pin=(taskset -c "$cpu")
else
  echo "bench: taskset not found (util-linux); running unpinned" >&2
fi

cd "$here"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" LP_NUM_THREADS="${LP_NUM_THREADS:-1}"
echo "bench: running on core $cpu, $LP_NUM_THREADS raster thread(s)" >&2
# The table holds the main figures; every counter of every benchmark (a
# level's worst frame, a drawn frame's draw calls and renderer time) is kept
# in the JSON beside it.
out="$build_dir/bench.json"
"${pin[@]}" "$build_dir/bench/rm_bench" --table --benchmark_filter="$filter" \
  --benchmark_min_time="${BENCH_MIN_TIME:-0.5}" --benchmark_out="$out" --benchmark_out_format=json
echo "bench: every counter is in $out" >&2
