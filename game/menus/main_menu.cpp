#include "game/menus/main_menu.h"

#include "game/levelrun/scene_steps.h"
#include "game/menus/scene_indices.h"
#include "game/menus/menu_tweens.h"
#include "game/state/app_constants.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"

namespace rm {
namespace {

// Counts entries from the front of menuPanel; later ones are not touched by the policy panel.
constexpr int kMenuGroupsUnderPolicy = 4;
constexpr float kBannerDelay = 1.0f;
constexpr float kStripSlide = 0.2f;

constexpr MenuTweenStyle kMenuStyle{"easeInOutCubic", true};

constexpr MenuTween kIntro[] = {
    {"Title", TweenKind::Rotate, "rotation", 1080, 1},
    {"BtnPlay", TweenKind::Move, "x", 0.5f, 2},
    {"BtnRate", TweenKind::Move, "x", 0.5f, 3},
    {"BtnPolicy", TweenKind::Move, "x", 0.5f, 3.5f},
    {"Exit", TweenKind::Move, "x", -12, 3.5f},
};

constexpr MenuTween kQuitPanelOpens[] = {
    {"Title", TweenKind::Scale, "scale", 0, 1},
    {"Exit", TweenKind::Move, "x", 16, 1},
    // Far enough to leave a very wide screen too.
    {"BtnRate", TweenKind::Move, "x", 36, 1},
    {"BtnPlay", TweenKind::Move, "x", 36, 2},
    {"BtnPolicy", TweenKind::Move, "x", 36, 2},
    {"Quitpanel", TweenKind::Move, "y", -0.465f, 3},
    // Under the panel nothing else may take a touch.
    {"Arrows", TweenKind::Scale, "scale", 0, 1},
    {"Vehicles", TweenKind::Scale, "scale", 0, 1},
};

constexpr MenuTween kQuitPanelCloses[] = {
    {"Quitpanel", TweenKind::Move, "y", 10, 0.5f},
    {"Arrows", TweenKind::Scale, "scale", 1, 0.5f},
    {"Vehicles", TweenKind::Scale, "scale", 1, 0.5f},
    {"Title", TweenKind::Scale, "scale", 1, 1},
    {"Title", TweenKind::Rotate, "rotation", 1080, 1.5f},
    {"BtnPlay", TweenKind::Move, "x", 0.5f, 2},
    {"BtnRate", TweenKind::Move, "x", 0.5f, 3},
    {"BtnPolicy", TweenKind::Move, "x", 0.5f, 3.5f},
    {"Exit", TweenKind::Move, "x", -12, 3.5f},
};

constexpr MenuTween kBackButton[] = {
    {"BtnPlay", TweenKind::Move, "x", -10, 0.5f, 0.5f},
    {"BtnPolicy", TweenKind::Move, "x", -10, 0.5f, 0.5f},
    {"BtnRate", TweenKind::Move, "x", -10, 0.5f, 0.25f},
};

// The colour chooser paints the vehicle on show: it reads which one from the store.
void StoreVehicleOnShow(Settings& s, int vehicle) {
    if (s.GetInt(AppConstants::CAR_ID, -1) != vehicle) s.SetInt(AppConstants::CAR_ID, vehicle);
}

}  // namespace

void MainMenu::Start() {
    Engine& e = engine();
    Settings& s = e.settings();
    const bool firstLaunch = s.GetInt(AppConstants::FIRST_TIME_OPENING, 1) == 1;
    if (firstLaunch) {
        steps::SetActive(PolicyPanel, true);
        e.SetTimeScale(0.0f);
        s.SetInt(AppConstants::FIRST_TIME_OPENING, 0);
    } else {
        steps::SetActive(PolicyPanel, false);
    }
    check = false;
    truck_num = 1;
    StoreVehicleOnShow(s, truck_num);
    GameManager::Instance().current_Color = 1;

    e.SetAudioPaused(false);
    e.screen().vSyncCount = 0;
    e.screen().targetFrameRate = 30;

    if (SceneObject* strip = Find("Experiment")) {
        stripStartX_ = strip->transform().position().x;
        haveStripStart_ = true;
    }
    PlayIntro(false);
    ArmPlayLater();
    if (AdService* ads = e.ads(); ads && !ads->IsInitialized()) ads->Initialize();
    Invoke("CustumDisplayBanner", kBannerDelay);
    // Nothing under the panel may be pressed until it is answered: a vehicle
    // chosen here would carry the frozen time into level selection. The
    // groups go off only now, so the intro still finds the buttons in them.
    if (firstLaunch) ShowMenuGroups(false);
}

void MainMenu::Update() { engine().screen().landscapeLeft = true; }

void MainMenu::PlayIntro(bool fromQuitPanel) {
    if (fromQuitPanel) StartMenuTweens(engine().tweens(), gameObject().scene(), kQuitPanelCloses, kMenuStyle);
    else StartMenuTweens(engine().tweens(), gameObject().scene(), kIntro, kMenuStyle);
}

// armAt_ keeps the due time of the latest arming only. If the menu is armed at 0 and again 2
// seconds later, the first call to wait() comes 2 seconds before armAt_ and is dropped, and the
// second opens Play.
void MainMenu::ArmPlayLater() {
    armAt_ = engine().clock().time() + static_cast<double>(kPlayGate);
    Invoke("wait", kPlayGate);
}

void MainMenu::CustumDisplayBanner() {
    if (AdService* ads = engine().ads()) ads->ShowBanner();
}

// The small tolerance lets through a call that arrives right at its due time but falls short of it
// by rounding.
void MainMenu::wait() {
    // An arming asked for before the quit panel opened, or before it last
    // closed, must not open Play while the panel or its intro is still up.
    if (quitPanelOpen_ || engine().clock().time() + 1e-6 < armAt_) return;
    check = true;
}

void MainMenu::PlayBtnUp() {
    if (!check) return;
    // Play without touching the vehicle strip rides the vehicle on show, so the
    // level paints it and its guidance arrow turns as after a choice.
    GameManager& g = GameManager::Instance();
    if (g.bus_Number == 0) g.bus_Number = AppConstants::kDefaultVehicle;
    engine().scenes().LoadScene(scene_index::kLevelSelection);
}

void MainMenu::RateBtnUp() { engine().browser().Open(engine().web().storePage); }

void MainMenu::FunBtnUp() { engine().browser().Open(engine().web().developerPage); }

void MainMenu::backBUtton() {
    StartMenuTweens(engine().tweens(), gameObject().scene(), kBackButton, {"easeInOutCubic", false});
}

void MainMenu::ChooseVehicle(int bus) {
    // Stored ahead of the scene change, and without testing check, so a vehicle can be chosen
    // while Play is still shut.
    GameManager::Instance().bus_Number = bus;
    // Level selection waits on game time before it loads the level.
    engine().SetTimeScale(1.0f);
    engine().scenes().LoadScene(scene_index::kLevelSelection);
}

void MainMenu::Exit() {
    // Clearing check shuts Play at once, and the flag below stops a wait() already under way from
    // opening it again.
    check = false;
    quitPanelOpen_ = true;
    StartMenuTweens(engine().tweens(), gameObject().scene(), kQuitPanelOpens, kMenuStyle);
}

void MainMenu::quit_Yes() { engine().Quit(); }

void MainMenu::quit_No() {
    // Lowered before the new arming, since wait() refuses while it is set. Play stays shut for
    // another kPlayGate seconds as the buttons return.
    quitPanelOpen_ = false;
    PlayIntro(true);
    ArmPlayLater();
}

void MainMenu::rightArrow() {
    if (++truck_num > kVehicles) {
        truck_num = kVehicles;
        return;
    }
    StoreVehicleOnShow(engine().settings(), truck_num);
    MoveStrip(truck_num - 1);
}

void MainMenu::leftArrow() {
    if (--truck_num < 1) {
        truck_num = 1;
        return;
    }
    StoreVehicleOnShow(engine().settings(), truck_num);
    MoveStrip(truck_num + 1);
}

void MainMenu::MoveStrip(int from) {
    SceneObject* strip = Find("Experiment");
    if (!strip) return;
    // With vehicle 2 in view the strip stands one spacing left of its start, so adding one spacing
    // recovers the start; with vehicle 1 nothing is added.
    if (!haveStripStart_) {
        // Not there when the menu started: it stands at rest with vehicle `from` in view.
        stripStartX_ = strip->transform().position().x + kVehicleSpacing * static_cast<float>(from - 1);
        haveStripStart_ = true;
    }
    // From where the strip started, not where it stands: a tap during the
    // elastic slide would otherwise read an overshot x and leave the strip
    // between two vehicles.
    const float x = stripStartX_ - kVehicleSpacing * static_cast<float>(truck_num - 1);
    // Vehicle 3 puts the strip two spacings left of its start. No "islocal" is passed, in keeping
    // with the start x, which was read from position() and not localPosition().
    engine().tweens().MoveTo(*strip, {{"x", x}, {"time", kStripSlide}, {"easetype", "easeOutElastic"}});
}

void MainMenu::ShowMenuGroups(bool on) {
    for (std::size_t k = 0; k < kMenuGroupsUnderPolicy; ++k) steps::SetActive(steps::At(menuPanel, k), on);
}

// Serves both ways the panel opens: Start stopped the time and policy() did not, and a scale of 1
// suits either.
void MainMenu::ClosePolicyPanel() {
    steps::SetActive(PolicyPanel, false);
    engine().SetTimeScale(1.0f);
    ShowMenuGroups(true);
}

void MainMenu::policy() {
    steps::SetActive(PolicyPanel, true);
    // Hides the groups but leaves time running, unlike the first launch.
    ShowMenuGroups(false);
}

void MainMenu::accept() { ClosePolicyPanel(); }

// Opening the policy page counts as an answer too, so the menu is usable when the player returns.
void MainMenu::visitweb() {
    engine().browser().Open(engine().web().privacyPolicy);
    ClosePolicyPanel();
}

// The "wait" and "CustumDisplayBanner" given to Invoke are the names registered here and must stay
// the same in both places.
void MainMenu::Describe(TypeInfo<MainMenu>& t) {
    using M = MainMenu;
    t.field("menuPanel", &M::menuPanel)
        .field("PolicyPanel", &M::PolicyPanel)
        .field("truck_num", &M::truck_num)
        .field("check", &M::check)
        .op("CustumDisplayBanner", &M::CustumDisplayBanner)
        .op("wait", &M::wait)
        .op("PlayBtnUp", &M::PlayBtnUp)
        .op("RateBtnUp", &M::RateBtnUp)
        .op("FunBtnUp", &M::FunBtnUp)
        .op("backBUtton", &M::backBUtton)
        .op("car1", &M::car1)
        .op("car2", &M::car2)
        .op("car3", &M::car3)
        .op("car4", &M::car4)
        .op("Exit", &M::Exit)
        .op("rightArrow", &M::rightArrow)
        .op("leftArrow", &M::leftArrow)
        .op("quit_Yes", &M::quit_Yes)
        .op("quit_No", &M::quit_No)
        .op("policy", &M::policy)
        .op("accept", &M::accept)
        .op("visitweb", &M::visitweb);
}

}  // namespace rm
