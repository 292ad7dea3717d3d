#!/usr/bin/env bash
# Kills a writing game at random moments and checks that every write it
# reported as saved is in the store when it starts again.
#   scripts/kill_test.sh            500 kills, on the build in build/
#   scripts/kill_test.sh 2000       as many kills as asked
#   RM_KILL_SEED=N scripts/kill_test.sh   replays the kill moments of a run
#   BUILD_DIR=DIR scripts/kill_test.sh    another build folder
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$here/build}"
cmake --build "$build_dir" -j 6 --target rm_tests_app ride-missions
cd "$here"
RM_KILLS="${1:-500}" "$build_dir/tests/rm_tests_app" --gtest_filter='SettingsKill.*'
