#!/usr/bin/env bash
# The soak run: every level played headless for a stretch of game time by a
# seeded player pressing random on-screen buttons, under AddressSanitizer and
# UndefinedBehaviorSanitizer, each level in a process of its own so its peak
# memory is its own. Prints a table; fails on any sanitizer report, leak,
# level that could not be played or memory that kept growing.
#   scripts/soak.sh [SECONDS-PER-LEVEL] [SEED]     default 600 s (ten minutes) and seed 1
#   SOAK_JOBS=N       levels at once (default: the cores, at most 6)
#   SOAK_LEVELS="1 7" only these levels
#   SOAK_BUILD_DIR    the sanitizer build to use (default build-asan, configured as CI does)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
seed="${2:-1}"
build_dir="${SOAK_BUILD_DIR:-$here/build-asan}"
levels="${SOAK_LEVELS:-1 2 3 4 5 6 7 8 9 10 11 12}"
cores="$(nproc 2>/dev/null || echo 2)"
jobs="${SOAK_JOBS:-$(( cores < 6 ? cores : 6 ))}"

if [ ! -f "$build_dir/build.ninja" ]; then
  BUILD_DIR="$build_dir" CMAKE_ARGS="-DRM_WERROR=ON -DRM_SANITIZE=ON -DRM_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug" \
    "$here/scripts/setup.sh"
else
  cmake --build "$build_dir" --target ride-missions -j "$jobs" >/dev/null
fi
game="$build_dir/ride-missions"

# As CI has them, with a small quarantine: freed blocks are held back (to
# catch a use after free) up to 4 MB instead of 256 MB. The default fills
# over many minutes of play, each scene change adding to it, and reads as
# growth (+86 MB in ten minutes of level 2); 4 MB is full within the first
# minute, so what the resident memory does after it is the game's own.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:quarantine_size_mb=4"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/.ci/lsan.supp:print_suppressions=0"

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

soak_level() {
  local n="$1" rc=0
  "$game" --headless --soak "$seconds" --level "$n" --seed "$seed" >"$logs/$n.out" 2>"$logs/$n.err" || rc=$?
  echo "$rc" >"$logs/$n.rc"
}

start=$(date +%s)
running=0
for n in $levels; do
  soak_level "$n" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

# One key=value word of the level's line.
field() { echo "$line" | tr ' ' '\n' | sed -n "s/^$1=//p" | sed 's/%$//'; }

# The early figures are a minute in, or a third of the way into a shorter run.
first="$(awk -v s="$seconds" 'BEGIN { f = s / 3; if (f > 60) f = 60; printf "%gs", f }')"

failed=0
printf '%-5s %8s %6s %6s %4s %5s %5s %4s %4s %6s %9s %9s %9s %9s %6s  %s\n' \
  level frames held tapped win tover gover left back riding "HWM@$first" "RSS@$first" "HWM@end" "RSS@end" fps result
for n in $levels; do
  rc="$(cat "$logs/$n.rc")"
  line="$(grep '^soak level=' "$logs/$n.out" || true)"
  report=""
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$logs/$n.err"; then
    report="sanitizer report"
  fi
  if [ -z "$line" ]; then
    printf '%-5s %s\n' "$n" "no result (exit $rc)${report:+, $report}"
    failed=1
  else
    result="$(echo "$line" | awk '{print $NF}')"
    [ "$rc" = 0 ] || result="$result, exit $rc"
    [ -z "$report" ] || result="$result, $report"
    printf '%-5s %8s %6s %6s %4s %5s %5s %4s %4s %5s%% %6s MB %6s MB %6s MB %6s MB %6s  %s\n' \
      "$n" "$(field frames)" "$(field held)" "$(field tapped)" "$(field win)" "$(field time_over)" \
      "$(field game_over)" "$(field left)" "$(( $(field back_by_buttons) + $(field back_by_load) ))" \
      "$(field riding)" "$(field hwm_first_mb)" "$(field rss_first_mb)" "$(field hwm_end_mb)" \
      "$(field rss_end_mb)" "$(field fps)" "$result"
    if [ "$rc" != 0 ] || [ -n "$report" ]; then failed=1; fi
  fi
  if [ "$rc" != 0 ] || [ -n "$report" ]; then
    sed -n '1,40p' "$logs/$n.err" | sed "s/^/  level $n: /" >&2
  fi
done
echo "soak: $seconds s of game time a level, seed $seed, $jobs at once, $(( $(date +%s) - start )) s"
exit "$failed"
