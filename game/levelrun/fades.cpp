// The fade-to-black cut-scenes of the finish zones: ten steps of 0.15 s to
// black, a second held, the cut-scene set up behind the black screen, ten
// steps back; then the level completes, or a second fade moves play to the
// next sub-stage. Each step begins a fresh routine for the next one.
#include "game/levelrun/game_controller.h"
#include "game/levelrun/game_win.h"
#include "game/levelrun/scene_steps.h"
#include "game/levelrun/win_tables.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_items.h"
#include "platform/media/audio_source.h"
#include "platform/scene/mesh_renderer.h"

namespace rm {
namespace {

constexpr float kFadeStep = 0.1f;
constexpr float kFadeStepSeconds = 0.15f;
constexpr float kBlackHold = 1.0f;

}  // namespace

// Does nothing without an image object or Image component; the fades still count their steps and
// go on.
void GameWin::SetFadeAlpha(float a) {
    SceneObject* img = fadeImg.get();
    if (!img) return;
    if (auto* image = img->GetComponent<Image>()) image->color.a = a;
}

// One step of the first fade to black. The alpha lives in tranparancy, not in the routine, so the
// fresh routine carries on from it: nine steps leave it below 1, the tenth reaches it after about
// 1.5 s. Earlier routines end at co_return, so the part after the hold runs once.
Routine GameWin::fadeOut() {
    engine().SetAudioPaused(false);
    steps::SetActive(fadeImg, true);
    co_await Wait(kFadeStepSeconds);
    tranparancy += kFadeStep;
    SetFadeAlpha(tranparancy);
    if (tranparancy < 1.0f) {
        StartRoutine(fadeOut());
        co_return;
    }
    co_await Wait(kBlackHold);

    steps::ShowPauseButton(Find("PauseBtn"), false);
    // Lifts the truck far out of the cut-scene; fadeOut1 later sets it back to -0.85 behind the
    // second black screen.
    steps::SetLocalY(Find("Model_Truck"), 100.0f);
    steps::SetActive(map, false);
    if (GameManager::Instance().i == 1) {
        steps::ScaleRange(controls, 0, 3, 0.0f);
    } else {
        steps::ScaleToZero(steps::At(controls, 0));
        steps::ScaleToZero(steps::At(controls, 1));
        steps::ScaleToZero(steps::At(controls, 4));
    }
    StageCutScene();
    StartRoutine(fadeIn());
}

// Picks the cut-scene by level and sub-stage. With no row nothing is staged, but fadeOut still
// starts the fade back in.
void GameWin::StageCutScene() {
    const GameManager& g = GameManager::Instance();
    const auto* cut = win_tables::ForStage(win_tables::kCutScenes, g.i_CurrentLevel, g.count);
    if (!cut) return;
    // A negative index means no prop. A removed stop is destroyed for good, while one switched off
    // can be brought back by StageChange.
    if (cut->removeStop >= 0) {
        if (SceneObject* prop = steps::At(stops, static_cast<std::size_t>(cut->removeStop)))
            gameObject().scene().Destroy(*prop);
    }
    if (cut->offStop >= 0) steps::SetActive(steps::At(stops, static_cast<std::size_t>(cut->offStop)), false);
    steps::SetActive(steps::At(chart, static_cast<std::size_t>(cut->chart)), true);
    SceneObject* actor = steps::At(anima, 0);
    // The actor is placed before it is shown; a row without a position leaves it where it was
    // authored.
    if (actor && cut->actorPosition) {
        actor->transform().SetLocalPosition(*cut->actorPosition);
        actor->transform().SetLocalEulerAngles(Vec3(0, cut->actorYaw, 0));
    }
    steps::SetActive(actor, true);
    steps::SetActive(man, false);
    if (actor) {
        if (auto* clip = actor->GetComponent<Animation>()) clip->Play();
    }
}

// Shared end of both fades in. The first time, it puts the alphas back to 0 and 1, without which
// the second fade would start at its end; FadeProcess sits in GameManager and stops a repeat.
void GameWin::FadeInDone(bool thenWaiting) {
    GameManager& g = GameManager::Instance();
    if (!g.FadeProcess) {
        g.FadeProcess = true;
        tranparancy = 0.0f;
        tranparancy1 = 1.0f;
    }
    if (thenWaiting) {
        Invoke("waiting", 0.1f);
        return;
    }
    // Back into play after a stage change: the cut-scene took the ride
    // controls and the pause button away, and nothing else gives them back.
    steps::SetActive(fadeImg, false);
    if (GameController* gc = FindGamePlayController(gameObject().scene())) gc->RestoreRideControls();
    steps::ShowPauseButton(Find("PauseBtn"), true);
}

// Mirror of fadeOut, counting tranparancy1 down from 1 to 0.
Routine GameWin::fadeIn() {
    co_await Wait(kFadeStepSeconds);
    tranparancy1 -= kFadeStep;
    SetFadeAlpha(tranparancy1);
    if (tranparancy1 > 0.0f) {
        StartRoutine(fadeIn());
        co_return;
    }
    FadeInDone(true);
}

// Clears the image away and, if the level and sub-stage have a follow-up, calls it by name three
// seconds later. Without a row the sequence stops here.
void GameWin::waiting() {
    steps::SetActive(fadeImg, false);
    const GameManager& g = GameManager::Instance();
    if (const auto* next = win_tables::ForStage(win_tables::kAfterCutScenes, g.i_CurrentLevel, g.count))
        Invoke(next->op, 3.0f);
}

// Starts the second fade. It relies on tranparancy being back at 0: left at 1, the first step
// would already count as black.
void GameWin::per() { StartRoutine(fadeOut1()); }

Routine GameWin::fadeOut1() {
    steps::SetActive(fadeImg, true);
    co_await Wait(kFadeStepSeconds);
    tranparancy += kFadeStep;
    SetFadeAlpha(tranparancy);
    if (tranparancy < 1.0f) {
        StartRoutine(fadeOut1());
        co_return;
    }
    co_await Wait(kBlackHold);
    steps::SetLocalY(Find("Model_Truck"), -0.85f);
    StageChange();
    StartRoutine(fadeIn1());
}

// Runs behind the black screen. The row is found with the old count before count moves on, so
// lookups after this, such as the next StageCutScene, see the new sub-stage.
void GameWin::StageChange() {
    GameManager& g = GameManager::Instance();
    const auto* change = win_tables::ForStage(win_tables::kStageChanges, g.i_CurrentLevel, g.count);
    if (!change) return;
    g.count = change->nextCount;
    steps::SetActive(steps::At(chart, static_cast<std::size_t>(change->chartOff)), false);
    steps::SetActive(steps::At(anima, 0), false);
    // A group of 0 means there is none to switch off.
    if (change->groupOff) steps::SetActive(g.LevelGroup(change->groupOff), false);
    steps::SetActive(g.LevelGroup(change->groupOn), true);
    steps::SetActive(man, true);
    for (int s : change->stopsOn) steps::SetActive(steps::At(stops, static_cast<std::size_t>(s)), true);
    for (ObjectRef GameManager::*group : change->subStagesOn)
        if (group) steps::SetActive(g.*group, true);
    // Lets the vehicle that was parked for the win move again.
    steps::SetKinematic(&gameObject(), false);
    // Done before fadeIn1 starts, so that it counts down from a full 1.
    if (change->resetFade) {
        tranparancy = 0.0f;
        tranparancy1 = 1.0f;
    }
}

Routine GameWin::fadeIn1() {
    co_await Wait(kFadeStepSeconds);
    tranparancy1 -= kFadeStep;
    SetFadeAlpha(tranparancy1);
    if (tranparancy1 > 0.0f) {
        StartRoutine(fadeIn1());
        co_return;
    }
    FadeInDone(false);
}

}  // namespace rm
