// The ways out of a finished run: next level (level selection), replay (the
// gameplay scene again), main menu (after a loading pause and an
// interstitial), and the store page.
#include "game/levelrun/game_controller.h"
#include "game/levelrun/scene_steps.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"

namespace rm {

void GameController::ClearRunFlags() {
    GameManager& g = GameManager::Instance();
    g.i = 1;
    g.a = 1;
    g.gameover = false;
    g.gamewin = false;
    g.pause = false;
    g.time = false;
    g.b_IsTimeEnable = false;
    GameController::gameover = false;
    levelcomplet = false;
}

void GameController::NextLevelBtnUp() {
    if (leaving_) return;
    if (SceneObject* d = Find("LevelCompleteDialog")) {
        // The dialog already stands at 0: this is a half-second pause before leaving.
        engine().tweens().MoveTo(*d, {{"x", 0}, {"time", 0.5f}, {"easetype", "easeInCubic"}, {"looptype", "none"},
                                      {"islocal", true}, {"oncomplete", "NextBtnActive"},
                                      {"oncompletetarget", &gameObject()}});
    }
    engine().SetTimeScale(1.0f);
}

void GameController::NextBtnActive() {
    engine().SetAudioPaused(true);
    ClearRunFlags();
    engine().SetTimeScale(1.0f);
    ++GameManager::Instance().i_CurrentLevel;
    controlSetting();
    engine().scenes().LoadScene(1);
}

void GameController::ReplayBtnUp() {
    if (leaving_) return;
    engine().SetAudioPaused(true);
    ClearRunFlags();
    GameManager::Instance().check1 = 0;
    engine().SetTimeScale(1.0f);
    engine().scenes().LoadScene(2);
}

void GameController::MenuBtnUp() {
    // One way out at a time: the first press holds until the menu is in.
    if (leaving_) return;
    leaving_ = true;
    // The loading overlay covers the run at once, and the run stays where it
    // stands behind it: no ride, no result, no pause while the menu loads.
    steps::SetActive(loading, true);
    steps::SetKinematic(position.get(), true);
    HideRideControls();
    steps::ShowPauseButton(Find("PauseBtn"), false);
    engine().SetAudioPaused(true);
    ClearRunFlags();
    GameManager::Instance().b_IsDialogOpened = false;
    engine().SetTimeScale(1.0f);
    StartRoutine(waitforload());
}

Routine GameController::waitforload() {
    co_await Wait(2.0f);
    if (AdService* a = engine().ads()) a->ShowInterstitial();
    co_await Wait(2.0f);
    engine().scenes().LoadScene(0);
}

void GameController::rateus() { engine().browser().Open(engine().web().storePage); }

}  // namespace rm
