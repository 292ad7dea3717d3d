#!/usr/bin/env bash
# Builds the fuzz targets with clang under ASan/UBSan into build-fuzz/ and runs
# each for SECONDS (default 60), seeded with the project's own files: scene
# files and scene lists for the scene loader, runner scripts for the script
# check, and a settings.db the game itself writes for the settings store.
#   scripts/fuzz.sh                    every target, 60 s each
#   scripts/fuzz.sh 600                every target, 10 minutes each
#   scripts/fuzz.sh 30 scene_loader    one target
# What each run found is kept in build-fuzz/corpus/TARGET (reused next time);
# a crash is saved as build-fuzz/artifacts/TARGET-crash-* and fails the run.
# Replay one with: build-fuzz/fuzz/fuzz_TARGET FILE
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then targets=(scene_loader runner_script settings_store); fi
build="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing; scripts/setup.sh installs it" >&2
  exit 1
fi

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRM_FUZZ=ON \
  -DRM_BUILD_TESTS=OFF -DRM_BUILD_BENCH=OFF -DRM_WITH_WINDOW=OFF >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/scene_loader" "$seeds/runner_script" "$seeds/settings_store" "$build/artifacts" "$build/logs"
copy_seeds() {  # DEST then files; names keep their folders so none collide
  local dest="$1" f
  shift
  for f in "$@"; do cp "$f" "$dest/$(echo "${f#"$here"/}" | tr '/' '_')"; done
}
copy_seeds "$seeds/scene_loader" $(find "$here/assets" "$here/tests" -name '*.json' | sort)
copy_seeds "$seeds/runner_script" $(find "$here/tests" -name '*.rms' | sort)
# A store the game wrote: progress, a jet ski, a name.
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$build/ride-missions" --headless --no-ads --scenes "$here/tests/state/scenes" --data-dir "$data" \
  --script "$here/tests/state/progress.rms" >/dev/null 2>&1 || true
if [ -f "$data/settings.db" ]; then
  cp "$data/settings.db" "$seeds/settings_store/settings.db"
else
  echo "fuzz: the game wrote no settings.db to seed the store target" >&2
  exit 1
fi

# Words the inputs are made of: the scene file's keys and every registered
# type and field name for the loader, the commands for the runner, and for
# both the numbers at the edges of what an int, a float and a double hold.
numbers=(1e309 -1e309 1e39 -1e39 1e-40 1e-50 2147483647 2147483648 -2147483649 4294967297 1e300
         9223372036854775808 18446744073709551616 0.5 -0)
quote() { sed 's/\\/\\\\/g; s/"/\\"/g; s/^/"/; s/$/"/'; }
{
  printf '"%s"\n' name objects templates template children components type tag active position rotation scale enabled |
    quote
  "$build/ride-missions" --list-types | grep -o '"\(name\|type\)":"[^"]*"' | sed 's/^"[a-z]*"://' | sort -u | quote
  printf '%s\n' "${numbers[@]}" | quote
} >"$seeds/scene_loader.dict"
printf '%s\n' load frames seconds press release tap call set setfield setting unset teleport dump expect GameManager. \
  "${numbers[@]}" | quote >"$seeds/runner_script.dict"

status=0
for t in "${targets[@]}"; do
  bin="$build/fuzz/fuzz_$t"
  if [ ! -x "$bin" ]; then
    echo "fuzz: no target $t (scene_loader, runner_script, settings_store)" >&2
    exit 2
  fi
  mkdir -p "$build/corpus/$t"
  log="$build/logs/$t.log"
  dict=()
  if [ -f "$seeds/$t.dict" ]; then dict=(-dict="$seeds/$t.dict"); fi
  if "$bin" "$build/corpus/$t" "$seeds/$t" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    corpus="$(find "$build/corpus/$t" -type f | wc -l)"
    echo "fuzz: $t: ${runs:-?} executions in $seconds s, no crash (corpus $corpus inputs)"
  else
    echo "fuzz: $t FAILED; the log is $log, the input in $build/artifacts/" >&2
    grep -m1 -E 'ERROR|runtime error|deadly signal|timeout|out-of-memory' "$log" >&2 || tail -20 "$log" >&2
    status=1
  fi
done
exit "$status"
