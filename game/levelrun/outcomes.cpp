// The end of a run: level complete (game complete after the last level), time
// over, game over, level over and beaten in a race. A result dialog slides in,
// an interstitial is asked for half a second later, and the first slide-in of
// the run that completes freezes the game.
#include "game/levelrun/game_controller.h"
#include "game/levelrun/level_tables.h"
#include "game/levelrun/scene_steps.h"
#include "game/state/app_constants.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/scene/mesh_renderer.h"

namespace rm {
namespace {

constexpr float kInterstitialDelay = 0.5f;

}  // namespace

void GameController::HideRideControls() {
    // The truck's sets (2 and 3) take all four off as well: hiding only part
    // of what it rides with left the rest over the dialog, taking touches.
    switch (GameManager::Instance().i) {
        case 1:
        case 3: steps::ScaleRange(controls, 0, 3, 0.0f); break;
        case 2:
            steps::SetActive(steps::At(controls, 3), false);
            steps::ScaleRange(controls, 0, 3, 0.0f);
            break;
        default: steps::ScaleRange(planecontrol, 3, 6, 0.0f); break;
    }
}

void GameController::HideHud(bool alsoButton) {
    for (const char* name : {"TimerText", "TimerBg", "PauseBtn"}) steps::Enable<MeshRenderer>(Find(name), false);
    if (alsoButton) steps::Enable<Button>(Find("PauseBtn"), false);
}

void GameController::SlideIn(const char* dialog, const char* onComplete) {
    SceneObject* d = Find(dialog);
    if (!d) return;
    engine().tweens().MoveTo(*d, {{"x", 0}, {"time", 1.0f}, {"easetype", "easeInCubic"}, {"looptype", "none"},
                                  {"islocal", true}, {"oncomplete", onComplete},
                                  {"oncompletetarget", &gameObject()}});
}

void GameController::ShowLevelCompleteDialog() {
    GameManager& g = GameManager::Instance();
    if (leaving_) return;  // the menu is loading over whatever the run did last
    // A loss on screen stays the run's outcome, as the clock run out does.
    if (!win && !g.b_IsGameOver && lossShown_ == Dialog::None) {
        resultUp_ = true;
        steps::ScaleToZero(ta.get());
        steps::SetActive(bar, false);
        HideRideControls();
        HideHud(true);
        if (const auto* cam = level_tables::For(level_tables::kCompleteCameras, g.i_CurrentLevel)) {
            if (ObjectRef* c = g.LevelCamera(cam->camera)) steps::SetActive(*c, false);
            if (cam->mainCameraOn) steps::SetActive(g.go_MainCamera, true);
        }
        steps::SetActive(g.go_HudCamera, true);
        // The run is weighed against the level's record before its dialog shows it.
        if (SceneObject* records = Find("RunRecords")) records->SendMessage("LevelWon");
        if (g.i_CurrentLevel == AppConstants::kLevelCount) {
            SlideIn("GameCompleteDialog", "ads1");
        } else {
            SlideIn("LevelCompleteDialog", "ads1");
            const int next = g.i_CurrentLevel + 1;
            // Only real levels have a lock to open.
            if (next >= 2 && next <= AppConstants::kLevelCount)
                engine().settings().SetBool(AppConstants::LevelLockKey(next), false);
        }
        StartRoutine(waiting());
    }
    win = true;
}

void GameController::ShowResult(Dialog which) {
    // A level won in the clock's last second keeps its level-complete dialog:
    // time over must not slide in over it.
    if (leaving_ || win) return;
    if (lossShown_ != Dialog::None && lossShown_ != which) return;
    lossShown_ = which;
    resultUp_ = true;
    steps::SetActive(bar, false);
    steps::ScaleToZero(ta.get());
    HideRideControls();
    HideHud(true);
    const char* name = which == Dialog::TimeOver   ? "TimeOverDialog"
                       : which == Dialog::GameOver ? "GameOverDialog"
                       : which == Dialog::Beaten   ? "BeatenDialog"
                                                   : "LevelOverDialog";
    SlideIn(name, "ads");
    // The game can freeze while the clock is in its last second (a result
    // dialog shown a second or two before time ran out); the clock then stands
    // at 0:00 and time over is asked for on every frame. While frozen, one
    // waiting request is enough: more would pile up without end and all fire
    // the moment time runs again.
    const bool onePending = engine().clock().time() - lastWaitingStart_ < kInterstitialDelay;
    if (engine().timeScale() > 0.0f || !onePending) StartRoutine(waiting());
}

void GameController::ShowTimeOver() { ShowResult(Dialog::TimeOver); }
void GameController::ShowGameOverDialog() { ShowResult(Dialog::GameOver); }
void GameController::ShowLevelOverDialog() { ShowResult(Dialog::LevelOver); }
void GameController::ShowBeatenDialog() { ShowResult(Dialog::Beaten); }

Routine GameController::waiting() {
    lastWaitingStart_ = engine().clock().time();
    co_await Wait(kInterstitialDelay);
    if (AdService* a = engine().ads()) a->ShowInterstitial();
}

void GameController::Freeze() {
    // Freezing now would hold the menu's load for ever.
    if (adscheck || leaving_) return;
    adscheck = true;
    engine().SetAudioPaused(true);
    engine().SetTimeScale(0.0f);
}

void GameController::ads() { Freeze(); }
void GameController::ads1() { Freeze(); }

}  // namespace rm
