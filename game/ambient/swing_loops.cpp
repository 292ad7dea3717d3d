/*
 * Keeps a prop swinging by chaining tweens: each leg names the other as its completion and reads
 * the level's row afresh, so a level change shows at the next leg.
 */
#include "game/ambient/swing_loops.h"

#include "game/ambient/tween_request.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {

const SwingLevel& SwingLoop::Values() const {
    const int level = GameManager::Instance().i_CurrentLevel;
    // The first match wins, so a level 0 row must come last: in kJack1Levels level 6 gets upTarget
    // -0.2, level 5 falls through to -0.5.
    for (const SwingLevel& row : swing_.levels)
        if (row.level == level || row.level == 0) return row;
    // The table needs at least one row for back() to be valid.
    return swing_.levels.back();
}

void SwingLoop::Leg(float target, float delay, const char* next) {
    RequestTween(engine().tweens(), swing_.kind, gameObject(),
                 {{AxisName(swing_.axis), target},
                  {"delay", delay},
                  {"speed", swing_.speed},
                  {"easetype", "linear"},
                  {"looptype", "none"},
                  {"islocal", true},
                  {"oncomplete", next},
                  {"oncompletetarget", this}});
}

void SwingLoop::startMoving() {
    const SwingLevel& v = Values();
    Leg(v.upTarget, v.upDelay, "moveDown");
}

void SwingLoop::moveDown() { Leg(Values().downTarget, 0.0f, "startMoving"); }

}  // namespace rm
