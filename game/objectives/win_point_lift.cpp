/*
 * Raises the win point when the level starts and lowers it once on request, each time with a tween
 * that calls a method here by name when it ends. The path is Start, then stop2 on arrival, and
 * later Down, then stop3. Physics release and the pause button hang on the first arrival, the
 * camera's switch-off on both.
 */
#include "game/objectives/win_point_lift.h"

#include "game/levelrun/game_controller.h"
#include "game/objectives/objective_steps.h"
#include "game/objectives/objective_tables.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"

namespace rm {
namespace {

namespace tables = objective_tables;

constexpr float kSpentCameraDepth = -2.0f;

}  // namespace

// Without a win object no tween starts, so the completion method is not called either.
void moveup::MoveWin(float y, const char* onComplete) {
    SceneObject* w = win.get();
    if (!w) return;
    engine().tweens().MoveTo(*w, {{"y", y}, {"time", tables::kLiftSeconds}, {"easetype", "easeInCubic"},
                                  {"looptype", "none"}, {"islocal", true}, {"oncomplete", onComplete},
                                  {"oncompletetarget", &gameObject()}});
}

void moveup::Start() {
    lowered = false;
    MoveWin(tables::kLiftUpY, "stop2");
    // The rise is the level's opening shot: it plays under the brief.
    if (!win) return;
    // Reached only with a win object, because stop2, which ends the shot, runs from that object's
    // tween.
    if (GameController* gc = FindGamePlayController(gameObject().scene())) gc->OpeningShotBegins();
}

void moveup::stop2() {
    if (GameController* gc = FindGamePlayController(gameObject().scene())) gc->OpeningShotOver();
    steps::SetActive(camer, false);
    objective_steps::EnablePauseButton(*this);
    // The first car is released on every level; the table row adds others for the current level.
    steps::SetKinematic(steps::At(car, 0), false);
    const auto* row = tables::For(tables::kLiftReleases, GameManager::Instance().i_CurrentLevel);
    if (!row) return;
    // Both ends are included: a row of 1 to 3 releases three more cars.
    for (int i = row->first; i <= row->last; ++i) steps::SetKinematic(steps::At(car, static_cast<std::size_t>(i)), false);
}

void moveup::Down() {
    if (lowered) return;
    // Set before any other work and cleared only by Start, so repeated requests cannot restart the
    // tween.
    lowered = true;
    if (GameManager::Instance().i_CurrentLevel == 1) {
        steps::SetActive(arrow, true);
        objective_steps::DisablePauseButton(*this, true);
        SceneObject* held = steps::At(car, 1);
        steps::SetActive(held, false);
        steps::SetKinematic(held, true);
    }
    objective_steps::DisablePauseButton(*this, true);
    steps::SetActive(camer, true);
    MoveWin(tables::kLiftDownY, "stop3");
}

void moveup::stop3() {
    SceneObject* cam = camer.get();
    steps::SetActive(cam, false);
    if (cam) {
        if (auto* c = cam->GetComponent<Camera>()) c->depth = kSpentCameraDepth;
    }
}

}  // namespace rm
