// The win sequence's fields and operations by name, for scene files, delayed
// calls and the runner.
#include "game/levelrun/game_win.h"

namespace rm {

// The strings are what callers use, so they must stay in step with them: FadeInDone asks for
// "waiting" by name, and waiting itself calls whatever op its table row names. Plain methods and
// routines are registered alike. Private steps such as StageCutScene and StageChange are left out,
// so they run only from within the sequence.
void GameWin::Describe(TypeInfo<GameWin>& t) {
    t.field("fadeImg", &GameWin::fadeImg)
        .field("controls", &GameWin::controls)
        .field("map", &GameWin::map)
        .field("man", &GameWin::man)
        .field("carcamer", &GameWin::carcamer)
        .field("bar", &GameWin::bar)
        .field("stops", &GameWin::stops)
        .field("anima", &GameWin::anima)
        .field("chart", &GameWin::chart)
        .field("check", &GameWin::check)
        .field("check1", &GameWin::check1)
        .field("check2", &GameWin::check2)
        .field("check3", &GameWin::check3)
        .field("check4", &GameWin::check4)
        .field("tranparancy", &GameWin::tranparancy)
        .field("tranparancy1", &GameWin::tranparancy1)
        .field("winClaimed", &GameWin::winClaimed)
        .op("hide", &GameWin::hide)
        .op("wait", &GameWin::wait)
        .op("wait2", &GameWin::wait2)
        .op("waiting", &GameWin::waiting)
        .op("per", &GameWin::per)
        .op("fadeOut", &GameWin::fadeOut)
        .op("fadeIn", &GameWin::fadeIn)
        .op("fadeOut1", &GameWin::fadeOut1)
        .op("fadeIn1", &GameWin::fadeIn1);
}

}  // namespace rm
