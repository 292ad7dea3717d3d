#!/bin/sh
# Pictures of levels 1 to 12 from the ride camera, a few seconds into each
# level's ride, for docs/screenshots. Run from the repository after a build.
set -e
out=${1:-docs/screenshots}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# level vehicle first-goal seconds
while read -r level vehicle goal secs; do
    cat > "$tmp/level$level.rms" <<SCRIPT
tap Hud/Brief/StoryBg/OkBtn
seconds 5.4
drive $goal $secs
SCRIPT
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/ride-missions --headless --no-ads \
        --level "$level" --vehicle "$vehicle" --data-dir "$tmp/data$level" \
        --script "$tmp/level$level.rms" --screenshot "$out/level$level.png" >/dev/null
done <<LEVELS
1 1 Level1/Collider1 1.6
2 3 Level2/Gang1 1.2
3 2 Level3/Rings/R0 1.5
4 4 Town/Junctions/WestNorth 3.5
5 1 Level5/Racer1 1.5
6 3 Town/Junctions/CentreSouth 4.5
7 3 Town/Junctions/CentreLift 3.2
8 3 Level8/Gang1 1.5
9 3 Level9/t1 1.6
10 3 Level10/Speeder1 1.0
11 1 Level11/Lanes/L0 2.0
12 4 Level12/Gang1 1.0
LEVELS
