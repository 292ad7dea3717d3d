// When a run may be paused, and the brief's hold on a run before GO!: the
// pause button follows the run's state every frame, so no step that hid it
// for a moment (a lift shot, a hand-over) can leave a live run without it.
#include "game/levelrun/game_controller.h"
#include "game/levelrun/scene_steps.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"

namespace rm {

bool GameController::PauseAllowed() const {
    const GameManager& g = GameManager::Instance();
    if (briefUp_ || leaving_ || resultUp_ || g.pause) return false;
    // Won, lost, out of time, or a result on its way: nothing left to pause.
    if (win || g.gamewin || g.gameover || g.time || g.timeover || g.b_IsGameOver || gameover || levelcomplet)
        return false;
    // A fade or a closing shot has the screen: the ride HUD is not there to press,
    // and what they move must not be held and let go half-way.
    if (Find("FadeImg")) return false;
    if (const SceneObject* hud = g.go_HudCamera.get(); hud && !hud->activeInHierarchy()) return false;
    return true;
}

void GameController::KeepPauseButton() {
    if (GameManager::Instance().pause) return;  // the pause steps own it until resume
    SceneObject* button = Find("PauseBtn");
    if (PauseAllowed()) steps::ShowPauseButton(button, true);
    else if (briefUp_ || leaving_) steps::ShowPauseButton(button, false);
}

void GameController::HoldWorldUnderBrief() {
    if (briefUp_ && !openingShot_) engine().SetTimeScale(0.0f);
}

void GameController::OpeningShotBegins() {
    openingShot_ = true;
    if (briefUp_) engine().SetTimeScale(1.0f);
}

void GameController::OpeningShotOver() {
    openingShot_ = false;
    HoldWorldUnderBrief();
}

}  // namespace rm
