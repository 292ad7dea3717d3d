/*
 * Pages a strip of level items and starts the one in view. nextB and backb change pNum, hide the
 * buttons, start the flip-books and slide the strip; the end of the slide calls finals or final,
 * which bring the buttons back and settle whether paging may go on. pNum is the shared state: the
 * strip's target, the look of the play button and the level loaded all follow from it.
 */
#include "game/menus/selection_scene.h"

#include <string>

#include "game/levelrun/scene_steps.h"
#include "game/menus/scene_indices.h"
#include "game/state/app_constants.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/sprite_animation.h"

namespace rm {
void SelectionScene::Start() {
    check1 = false;
    check2 = false;
    pNum = 1;
    if (SceneObject* item = Find("Item"))
        engine().tweens().MoveTo(*item, {{"x", 0}, {"time", 1.0f}, {"easetype", "easeInOutBounce"}, {"islocal", true}});
    if (SceneObject* item1 = Find("Item1"))
        engine().tweens().MoveTo(*item1, {{"x", 0}, {"time", 2.0f}, {"easetype", "easeInOutBounce"}, {"islocal", true}});
    // Level 1 has no marker, so the list starts at level 2: k = 2 uses locked[0] and k = 8 uses
    // locked[6]. Markers are only ever hidden here, so they must be active in the scene to show a
    // locked level.
    for (int k = 2; k <= kItems; ++k)
        if (!engine().settings().GetBool(AppConstants::LevelLockKey(k)))
            steps::SetActive(steps::At(locked, static_cast<std::size_t>(k - 2)), false);
    // Read before the first LookOfPlay, which may change the button; read later, it could pick up
    // the locked look as the normal one.
    playLook_ = ReadRideLook(play.get());
    LookOfPlay();
}

void SelectionScene::LookOfPlay() {
    ShowRideLocked(play.get(), engine().settings().GetBool(AppConstants::LevelLockKey(pNum)), playLook_);
}

// onComplete names the method of this object to call when the slide ends. pNum must already hold
// the new level: for level 3 the strip goes to x = -16.
void SelectionScene::Slide(const char* onComplete) {
    SceneObject* item = Find("Item");
    if (!item) return;
    // The slot of the item in view, not the strip's x plus a step: a press
    // while the strip still bounces in would leave it off its slots for good,
    // and the last item would never be recognised.
    const float x = -kItemSpacing * static_cast<float>(pNum - 1);
    engine().tweens().MoveTo(*item, {{"x", x}, {"y", 0}, {"time", kSlide}, {"easetype", "linear"},
                                     {"oncomplete", onComplete}, {"oncompletetarget", &gameObject()}});
}

SpriteAnimation* SelectionScene::Animation(int n) const {
    SceneObject* o = Find("animation" + std::to_string(n));
    return o ? o->GetComponent<SpriteAnimation>() : nullptr;
}

void SelectionScene::PlayAnimations() {
    for (int n = 1; n <= kItems; ++n)
        if (SpriteAnimation* anim = Animation(n)) anim->Play();
}

void SelectionScene::StopAnimations(int first, int last) {
    for (int n = first; n <= last; ++n)
        if (SpriteAnimation* anim = Animation(n)) anim->Stop();
}

void SelectionScene::ShowButtons(bool on) {
    for (const ObjectRef* o : {&next, &back, &play, &backlev}) steps::SetActive(*o, on);
}

void SelectionScene::nextB() {
    // check1 drops a second press during a slide, and the bound keeps pNum from passing the last
    // item.
    if (check1 || pNum >= kItems) return;
    check1 = true;
    steps::SetActive(play, false);
    steps::SetActive(backlev, false);
    ++pNum;
    // Follows the change of pNum and comes while play is hidden, so the button returns with the
    // right look.
    LookOfPlay();
    Slide("finals");
    steps::SetActive(next, false);
    steps::SetActive(back, false);
    PlayAnimations();
}

void SelectionScene::backb() {
    if (check2 || pNum <= 1) return;
    // Both flags are set, so pNum cannot move either way until final clears them.
    check1 = true;
    check2 = true;
    steps::SetActive(play, false);
    steps::SetActive(backlev, false);
    --pNum;
    LookOfPlay();
    steps::SetActive(next, false);
    steps::SetActive(back, false);
    Slide("final");
    steps::SetActive(back, false);
    PlayAnimations();
}

void SelectionScene::finals() {
    // At the last item next stays hidden, as nextB left it. check2 was not set on the way forward,
    // so backb still works, and the final it leads to clears check1 again.
    if (pNum >= kItems) {
        StopAnimations(kItems, kItems);
        steps::SetActive(back, true);
        steps::SetActive(play, true);
        steps::SetActive(backlev, true);
        return;  // check1 stays set: no paging past the last item
    }
    StopAnimations(2, kItems);
    ShowButtons(true);
    check1 = false;
    check2 = false;
}

void SelectionScene::final() {
    StopAnimations(2, kItems);
    ShowButtons(true);
    check1 = false;
    check2 = false;
    // ShowButtons has just turned back on, so the first item has to hide it again afterwards.
    if (pNum <= 1) {
        steps::SetActive(back, false);
        StopAnimations(1, 1);
    }
}

void SelectionScene::finalss() {
    StopAnimations(1, 1);
    steps::SetActive(next, true);
    steps::SetActive(play, true);
    steps::SetActive(backlev, true);
}

void SelectionScene::finalsss() {
    steps::SetActive(next, GameManager::Instance().i_CurrentLevel != kItems);
    steps::SetActive(back, true);
    steps::SetActive(play, true);
    steps::SetActive(backlev, true);
}

void SelectionScene::LoadNextlevel() {
    if (pNum < 1 || pNum > kItems) return;
    // A set key means locked: the press is dropped before anything is changed or loaded.
    if (engine().settings().GetBool(AppConstants::LevelLockKey(pNum))) return;
    // Set before the load is requested, so the chosen level is in place when the gameplay scene
    // starts.
    GameManager::Instance().i_CurrentLevel = pNum;
    steps::SetActive(loading, true);
    engine().scenes().LoadSceneAsync(scene_index::kGameplay);
    ShowButtons(false);
}

void SelectionScene::backlevel() { engine().scenes().LoadScene(scene_index::kMainMenu); }

void SelectionScene::Describe(TypeInfo<SelectionScene>& t) {
    using S = SelectionScene;
    // "finals" and "final" are also the strings given to Slide, so a rename has to change both
    // places.
    t.field("pNum", &S::pNum)
        .field("locked", &S::locked)
        .field("loading", &S::loading)
        .field("back", &S::back)
        .field("next", &S::next)
        .field("play", &S::play)
        .field("backlev", &S::backlev)
        .field("check1", &S::check1)
        .field("check2", &S::check2)
        .op("nextB", &S::nextB)
        .op("finalss", &S::finalss)
        .op("finalsss", &S::finalsss)
        .op("finals", &S::finals)
        .op("backb", &S::backb)
        .op("final", &S::final)
        .op("LoadNextlevel", &S::LoadNextlevel)
        .op("backlevel", &S::backlevel)
        .op("arrowmethod", &S::arrowmethod);
}

}  // namespace rm
