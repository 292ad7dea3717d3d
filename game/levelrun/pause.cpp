// Pause and resume: the vehicle held still, controls and clock hidden, audio
// off, and the game frozen once the pause dialog is in; resume gives it all
// back at normal speed.
#include "game/levelrun/focus_pause.h"
#include "game/levelrun/game_controller.h"
#include "game/levelrun/scene_steps.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/mesh_renderer.h"

namespace rm {

void GameController::PauseBtnUp() {
    GameManager& g = GameManager::Instance();
    // The brief and the loading overlay are dialogs of their own: no pause over them.
    if (g.gameover || g.timeover || briefUp_ || leaving_) return;
    steps::SetKinematic(position.get(), true);
    steps::SetActive(ta, false);
    g.pause = true;
    steps::ScaleToZero(ta.get());
    steps::SetActive(bar, false);
    engine().SetAudioPaused(true);
    HideRideControls();
    g.b_IsDialogOpened = true;
    // The button itself keeps working, so the dialog's resume can come back through it.
    HideHud(false);
    if (SceneObject* d = Find("PauseDialog")) {
        // Zero length: it lands on the next running frame, whose completion freezes the game.
        engine().tweens().MoveTo(*d, {{"x", 0}, {"time", 0.0f}, {"easetype", "easeInCubic"}, {"looptype", "none"},
                                      {"islocal", true}, {"oncomplete", "EnableTimeScale"},
                                      {"oncompletetarget", &gameObject()}});
    }
}

void GameController::OnFocusLost() { PauseForLostFocus(gameObject().scene()); }

void GameController::RestoreRideControls() {
    switch (GameManager::Instance().i) {
        case 1: steps::ScaleRange(controls, 0, 3, 1.5f); break;
        case 2: steps::SetActive(steps::At(controls, 3), true); break;
        case 3:
            steps::SetKinematic(steps::At(cars, 1), false);
            steps::ScaleRange(controls, 0, 1, 1.5f);
            steps::SetScale(steps::At(controls, 2), 2.0f);
            break;
        default: steps::ScaleRange(planecontrol, 3, 6, 1.0f); break;
    }
    // What the truck's hiding took beyond its set's own controls comes back too.
    const int set = GameManager::Instance().i;
    if (set != 2 && set != 3) return;
    for (const ObjectRef& c : controls) {
        SceneObject* o = c.get();
        if (o && o->activeSelf() && o->transform().localScale().x == 0.0f) steps::SetScale(o, 1.5f);
    }
}

void GameController::ResumeBtnUp() {
    GameManager& g = GameManager::Instance();
    // On the way to the menu nothing comes back: the run is already left.
    if (leaving_) return;
    g.pause = false;
    steps::SetActive(ta, true);  // still at the zero scale the pause gave it
    steps::SetKinematic(position.get(), false);
    steps::SetActive(bar, false);
    engine().SetAudioPaused(false);
    RestoreRideControls();
    steps::Enable<MeshRenderer>(Find("TimerText"), true);
    steps::Enable<MeshRenderer>(Find("TimerBg"), true);
    g.b_IsDialogOpened = false;
    steps::Enable<MeshRenderer>(Find("PauseBtn"), true);
    if (SceneObject* d = Find("PauseDialog")) {
        engine().tweens().MoveTo(*d, {{"x", 20}, {"time", 0.5f}, {"easetype", "easeInCubic"}, {"looptype", "none"},
                                      {"islocal", true}});
    }
    engine().SetAudioPaused(false);
    engine().SetTimeScale(1.0f);
}

}  // namespace rm
