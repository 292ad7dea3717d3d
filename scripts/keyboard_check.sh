#!/bin/bash
# A check by hand in a real X window (needs Xvfb and xdotool; xwd and netpbm
# for the pictures): a fresh install played with the keyboard alone. Esc on
# the privacy panel answers nothing, Enter accepts it; O opens the options,
# Up and Right turn the ghost on, Esc closes them; C paints the bike in the
# next colour; Enter plays, picks level 1,
# closes the advert and says GO!; Esc pauses, the arrows walk the pause
# dialog (Right to OPTIONS, Up back to RESUME), Enter resumes; the clock
# runs out, Right and Enter leave the time-
# over dialog for the menu; Esc opens the quit panel, Left and Enter quit.
# The trace must show each press on its button, in order, and the game must
# end with exit 0.
# Usage: scripts/keyboard_check.sh [BUILD_DIR] [PICTURE_DIR]   (default: build, none)
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
pictures=${2:-}
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "keyboard check: needs $tool" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'kill $xpid 2>/dev/null; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 100))
Xvfb $display -screen 0 1280x720x24 >/dev/null 2>&1 &
xpid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
SDL_AUDIODRIVER=dummy "$build/ride-missions" --windowed --data-dir "$work/data" --trace "$work/trace" \
    >"$work/out" 2>&1 &
game=$!
win=
for _ in $(seq 100); do win=$(xdotool search --name "Ride Missions" 2>/dev/null | head -1); [ -n "$win" ] && break; sleep 0.1; done
[ -n "$win" ] || { echo "keyboard check: no game window" >&2; cat "$work/out"; exit 1; }
xdotool windowfocus --sync "$win"
sleep 3

n=0
picture() {
    n=$((n + 1))
    [ -n "$pictures" ] && command -v xwd >/dev/null || return 0
    mkdir -p "$pictures"
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$pictures/$(printf %02d $n)-$1.png"
}
press() { xdotool key --window "$win" "$1"; sleep "$2"; }

picture privacy
press Escape 1;  picture privacy-after-esc
press Return 6;  picture menu
press o 1;       picture options
press Up 0.5;    press Right 0.5; picture options-ghost-on
press Escape 1
press c 1;       picture menu-next-colour
press Return 2;  picture level-selection
press Return 2;  picture advert
press Return 3;  picture brief
press Return 7;  picture riding
press Escape 2;  picture paused
press Right 1;   picture paused-focus-on-options
press Up 0.5
press Return 2;  picture resumed
sleep 62;        picture time-over
press Right 1;   picture time-over-focus-on-menu
press Return 8;  picture menu-again
press Escape 4;  picture quit-panel
press Left 1;    picture quit-panel-focus-on-quit
press Return 2

for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
if kill -0 $game 2>/dev/null; then
    kill $game
    echo "keyboard check: the game did not quit" >&2
    exit 1
fi
wait $game
code=$?
# Every press that took a button, in order.
grep '"event":"key"' "$work/trace" | grep -o '"buttons":\[[^]]*\]' | grep -v '\[\]' >"$work/pressed"
expected=(PolicyPanel/Accept Exit/Options Frame/Done Paint/C1 Buttons/BtnPlay Canvas/Play StoryBg/OkBtn Hud/PauseBtn PauseDialog/ResumeBtn
          TimeOverDialog/MenuBtn Corner/Exit Quitpanel/Yes)
at=0
ok=1
for want in "${expected[@]}"; do
    line=$(tail -n +$((at + 1)) "$work/pressed" | grep -n -m1 "$want" | cut -d: -f1)
    if [ -z "$line" ]; then echo "keyboard check: no press on $want in order" >&2; ok=0; break; fi
    at=$((at + line))
done
cat "$work/pressed"
if [ $ok -eq 1 ] && [ $code -eq 0 ]; then echo "keyboard check: played from the privacy panel to QUIT with keys alone"; exit 0; fi
cat "$work/out"
exit 1
