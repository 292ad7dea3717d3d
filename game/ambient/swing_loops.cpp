#include "game/ambient/swing_loops.h"

#include "game/ambient/tween_request.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

constexpr SwingLevel kLooproLevels[] = {{0, 12.75f, 2.0f, 9.12f}};
constexpr SwingLevel kLooproatLevels[] = {{0, -20, 0.5f, -70}};
constexpr SwingLevel kLooproat1Levels[] = {{0, -100, 0.5f, -160}};
constexpr SwingLevel kJackLevels[] = {{3, -0.5f, 0.5f, -1.45f}, {0, -0.5f, 0.5f, -1.4f}};
constexpr SwingLevel kJack1Levels[] = {{7, 0.7f, 0.2f, -0.2f}, {6, -0.2f, 0.2f, -1.3f}, {0, -0.5f, 0.3f, -1.25f}};

const Swing kLoopro{TweenKind::Move, 1, 2, kLooproLevels};
const Swing kLooproat{TweenKind::Rotate, 0, 55, kLooproatLevels};
const Swing kLooproat1{TweenKind::Rotate, 0, 55, kLooproat1Levels};
const Swing kJack{TweenKind::Move, 1, 3, kJackLevels};
const Swing kJack1{TweenKind::Move, 1, 3, kJack1Levels};

}  // namespace

const SwingLevel& SwingLoop::Values() const {
    const int level = GameManager::Instance().i_CurrentLevel;
    for (const SwingLevel& row : swing_.levels)
        if (row.level == level || row.level == 0) return row;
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
                  {"oncomplete", next}});
}

void SwingLoop::startMoving() {
    const SwingLevel& v = Values();
    Leg(v.upTarget, v.upDelay, "moveDown");
}

void SwingLoop::moveDown() { Leg(Values().downTarget, 0.0f, "startMoving"); }

loopro::loopro() : SwingLoop(kLoopro) {}
looproat::looproat() : SwingLoop(kLooproat) {}
looproat1::looproat1() : SwingLoop(kLooproat1) {}
jack::jack() : SwingLoop(kJack) {}
jack1::jack1() : SwingLoop(kJack1) {}

}  // namespace rm
