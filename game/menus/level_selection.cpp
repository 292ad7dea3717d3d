#include "game/menus/level_selection.h"

#include "game/levelrun/scene_steps.h"
#include "game/menus/locked_look.h"
#include "game/menus/scene_indices.h"
#include "game/state/app_constants.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/hud_image.h"

namespace rm {
namespace {

constexpr int kLevels = AppConstants::kLevelCount;
constexpr float kOutgoing = 0.5f;   // seconds for the panel that leaves the middle
constexpr float kIncoming = 1.0f;   // and for the one that takes its place

// c counted from 0, where a negative value is out of range as well.
bool InRange(int c, int last) { return static_cast<unsigned>(c) <= static_cast<unsigned>(last); }

}  // namespace

// A number outside 1 to 12 gives null, which SlidePanel takes as nothing to move.
SceneObject* levelselection::Panel(int k) const {
    const ObjectRef* panels[] = {&leve1, &level2, &level3, &level4,  &level5,  &level6,
                                 &level7, &level8, &level9, &level10, &level11, &level12};
    return k >= 1 && k <= kLevels ? panels[k - 1]->get() : nullptr;
}

// Reads the stored setting afresh on each call; true means locked.
bool levelselection::Locked(int k) const { return engine().settings().GetBool(AppConstants::LevelLockKey(k)); }

void levelselection::SlidePanel(int k, float x, float time, const char* onComplete) {
    SceneObject* p = Panel(k);
    if (!p) return;
    // The callback is an operation of this object, called by name when the slide ends; without one
    // the two keys are left out altogether.
    if (onComplete) {
        engine().tweens().MoveTo(*p, {{"x", x}, {"time", time}, {"easetype", "easeInCubic"}, {"islocal", true},
                                      {"oncomplete", onComplete}, {"oncompletetarget", &gameObject()}});
    } else {
        engine().tweens().MoveTo(*p, {{"x", x}, {"time", time}, {"easetype", "easeInCubic"}, {"islocal", true}});
    }
}

void levelselection::Start() {
    isok = false;
    engine().SetAudioPaused(false);
    const int n = GameManager::Instance().i_CurrentLevel;
    if (n >= 2 && n <= kLevels) {
        i = n - 1;
        level = n;
        steps::SetActive(back, false);
        steps::SetActive(next, false);
        for (int k = 1; k <= n - 2; ++k) SlidePanel(k, kParkedLeft, 0.0f);
        SlidePanel(n - 1, kParkedLeft, kOutgoing);
        SlidePanel(n, 0.0f, kIncoming, n == kLevels ? "stop2" : "stop");
        ++a;
    } else {
        steps::SetActive(back, false);
        level = 1;
        i = 0;
    }
    // Play never looks at the locks itself, so it must not stand on a locked level.
    if (Locked(level)) steps::SetActive(play1, false);
    for (int k = 2; k <= kLevels; ++k) {
        if (!Locked(k)) {
            steps::SetActive(steps::At(locked, static_cast<std::size_t>(k - 2)), false);
        } else if (SceneObject* p = Panel(k)) {
            // The card's own RIDE reads as locked, beside the padlock.
            if (Transform* ride = p->transform().Find("Ride"))
                ShowRideLocked(&ride->gameObject(), true, ReadRideLook(&ride->gameObject()));
        }
    }
    if (AdService* ads = engine().ads()) ads->ShowBanner();
    // Selection rides at the full rate whatever the menu asked for.
    engine().screen().targetFrameRate = AppConstants::kRideFrameRate;
    engine().screen().vSyncCount = 1;
}

void levelselection::Update() {
    engine().screen().landscapeLeft = true;
    if (!isok || !bar) return;
    // A finished load shows a full bar whatever its progress value says.
    const float p = bar->isDone() ? 1.0f : bar->progress();
    if (SceneObject* f = filling.get())
        if (auto* sprite = f->GetComponent<ClippedSprite>()) sprite->SetClipRect(0, 0, p, 1);
}

void levelselection::backlevl() { engine().scenes().LoadScene(scene_index::kMainMenu); }

void levelselection::Choose(int k) {
    chosen_ = k;
    const ObjectRef* shown[] = {&play1, &next, &back, &bg};
    for (std::size_t n = 0; n < 4; ++n) {
        if (SceneObject* o = shown[n]->get()) {
            shownScales_[n] = o->transform().localScale().x;
            steps::ScaleToZero(o);
        }
    }
    steps::SetActive(loading, true);
    Invoke("wait", kChooseDelay);
}

void levelselection::Unchoose() {
    chosen_ = 0;
    const ObjectRef* shown[] = {&play1, &next, &back, &bg};
    for (std::size_t n = 0; n < 4; ++n) steps::SetScale(shown[n]->get(), shownScales_[n]);
    steps::SetActive(loading, false);
    steps::SetActive(play1, !Locked(level));
}

void levelselection::Play() {
    // What loads is the level on offer at the press, whatever slides in after it.
    if (chosen_ || isok || Locked(level)) return;
    AdService* ads = engine().ads();
    if (ads) ads->HideBanner();
    Choose(level);
    if (ads) ads->ShowInterstitial();
}

void levelselection::select(int pNum) {
    // The card pressed is the one that loads; during a slide the centred
    // level may be another, and a locked one on either side refuses.
    if (chosen_ || isok || Locked(pNum) || Locked(level)) return;
    Choose(pNum);
}

void levelselection::wait() {
    // A second choice while the level loads would only start the load over.
    if (isok || !chosen_) return;
    // The locks are read again as the level loads, not only at the press.
    if (Locked(chosen_)) {
        Unchoose();
        return;
    }
    GameManager::Instance().i_CurrentLevel = chosen_;
    bar = engine().scenes().LoadSceneAsync(scene_index::kGameplay);
    isok = true;
}

void levelselection::next1() {
    if (chosen_) return;  // the loading screen is up over the level chosen
    const int c = i;
    i = c + 1;
    if (!InRange(c, kLevels - 2)) return;
    level = c + 2;
    if (Locked(c + 2)) steps::SetActive(play1, false);
    steps::SetActive(next, false);
    if (c >= 1) steps::SetActive(back, false);
    SlidePanel(c + 1, kParkedLeft, kOutgoing);
    SlidePanel(c + 2, 0.0f, kIncoming, c + 2 == kLevels ? "stop2" : "stop");
    ++a;
}

void levelselection::back1() {
    if (chosen_) return;
    if (i >= 1 && i <= kLevels - 1) {
        level = i;
        steps::SetActive(play1, !Locked(level));
        steps::SetActive(next, false);
        steps::SetActive(back, false);
    }
    if (a == 7) steps::SetActive(next, true);
    if (a == 0) return;
    --i;
    if (!InRange(i, kLevels - 2)) return;
    SlidePanel(i + 1, 0.0f, kOutgoing);
    SlidePanel(i + 2, kParkedRight, kIncoming, i == 0 ? "stop1" : "stop");
}

// Ends a slide onto a panel with neighbours on both sides.
void levelselection::stop() {
    steps::SetActive(next, true);
    steps::SetActive(back, true);
}

// Ends a slide back to panel 1, which has nothing before it.
void levelselection::stop1() { steps::SetActive(next, true); }

// Ends a slide onto the last panel, which has nothing after it.
void levelselection::stop2() { steps::SetActive(back, true); }

// The strings given to Invoke and oncomplete match operation names below, so a renamed operation
// must be changed in both places.
void levelselection::Describe(TypeInfo<levelselection>& t) {
    using L = levelselection;
    t.field("leve1", &L::leve1)
        .field("level2", &L::level2)
        .field("level3", &L::level3)
        .field("level4", &L::level4)
        .field("level5", &L::level5)
        .field("level6", &L::level6)
        .field("level7", &L::level7)
        .field("level8", &L::level8)
        .field("level9", &L::level9)
        .field("level10", &L::level10)
        .field("level11", &L::level11)
        .field("level12", &L::level12)
        .field("next", &L::next)
        .field("back", &L::back)
        .field("play1", &L::play1)
        .field("i", &L::i)
        .field("a", &L::a)
        .field("level", &L::level)
        .field("locked", &L::locked)
        .field("loading", &L::loading)
        .field("bg", &L::bg)
        .field("filling", &L::filling)
        .field("isok", &L::isok)
        .op("backlevl", &L::backlevl)
        .op("Play", &L::Play)
        .op("select", &L::select)
        .op("wait", &L::wait)
        .op("next1", &L::next1)
        .op("stop", &L::stop)
        .op("stop1", &L::stop1)
        .op("stop2", &L::stop2)
        .op("back1", &L::back1);
}

}  // namespace rm
