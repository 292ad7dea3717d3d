// Setting a level run up: the run state reset, the vehicle placed, the level
// groups and cameras found and switched off, the chosen group on and its
// clock set.
#include "game/levelrun/game_controller.h"
#include "game/levelrun/level_tables.h"
#include "game/levelrun/scene_steps.h"
#include "game/state/app_constants.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"

namespace rm {
namespace {

using G = GameManager;

// Pairs a GameManager handle, as a pointer to member, with the name of its scene object, so that
// one loop can fill them all.
struct Lookup {
    ObjectRef G::*field;
    const char* name;
};
// The scene objects every set-up finds by name, while they are still switched on.
constexpr Lookup kLookups[] = {
    {&G::charCamera, "M_Camera"},
    {&G::go_Level1, "Level1"},     {&G::go_Level2, "Level2"},   {&G::go_Level3, "Level3"},
    {&G::go_Level4, "Level4"},     {&G::go_Level5, "Level5"},   {&G::go_Level6, "Level6"},
    {&G::go_Level7, "Level7"},     {&G::go_Level8, "Level8"},   {&G::go_Level9, "Level9"},
    {&G::go_Level10, "Level10"},   {&G::go_Level11, "Level11"}, {&G::go_Level12, "Level12"},
    {&G::go_Level51, "Level51"},   {&G::go_Level71, "Level71"}, {&G::go_Level72, "Level72"},
    {&G::go_Level81, "Level81"},   {&G::go_Level82, "Level82"},
    {&G::go_SpeedText, "BusSpeed"}, {&G::go_Mission, "CurrentMission"}, {&G::go_MissionImage, "BgMission"},
    {&G::go_MainCamera, "RideCamera"},
    {&G::go_Level1Camera, "CameraLevel1"}, {&G::go_Level2Camera, "CameraLevel2"},
    {&G::go_Level3Camera, "CameraLevel3"}, {&G::go_Level4Camera, "CameraLevel4"},
    {&G::go_Level5Camera, "CameraLevel5"}, {&G::go_Level6Camera, "CameraLevel6"},
    {&G::go_Level7Camera, "CameraLevel7"},
    {&G::go_HudCamera, "HudCamera"},
    {&G::go_Timer, "TimerBg"},
};

// Switched off by every set-up, in this order.
constexpr ObjectRef G::*kSwitchedOff[] = {
    &G::go_Level1,       &G::go_Level2,       &G::go_Level3,       &G::go_Level4,       &G::go_Level5,
    &G::go_Level6,       &G::go_Level7,       &G::go_Level8,       &G::go_Level9,       &G::go_Level10,
    &G::go_Level11,      &G::go_Level12,      &G::go_Level1Camera, &G::go_Level2Camera, &G::go_Level3Camera,
    &G::go_Level4Camera, &G::go_Level5Camera, &G::go_Level6Camera, &G::go_Level7Camera, &G::go_Level51,
    &G::go_Level71,      &G::go_Level72,      &G::go_Level81,      &G::go_Level82,
};

}  // namespace

// Gives null when no active object is called "GamePlay" or when it has no controller, so callers
// test the result.
GameController* FindGamePlayController(const Scene& scene) {
    SceneObject* o = scene.Find("GamePlay");
    return o ? o->GetComponent<GameController>() : nullptr;
}

void GameController::Start() {
    G& g = G::Instance();
    g.firsttimetag = true;
    g.up = false;
    g.falling = false;
    g.barfilling = 1.0f;
    g.rings_collected = 0;
    g.popcheck = 0;
    engine().SetAudioPaused(false);
    g.count = 1;
    g.check1 = 0;
    adscheck = false;
    g.enemy = 0;
    g.i = 1;

    if (const auto* spawn = level_tables::For(level_tables::kSpawns, g.i_CurrentLevel)) {
        if (SceneObject* v = position.get()) {
            v->transform().SetLocalPosition(spawn->position);
            if (spawn->yaw) v->transform().SetLocalEulerAngles(Vec3(0, *spawn->yaw, 0));
        }
    }

    g.b_IsDialogOpened = false;
    g.b_GearBoxFlag1 = false;
    g.b_GearBoxFlag2 = false;
    g.b_HeadLightStatus = false;
    g.i_AcceleratorValue = 0;
    g.b_IsGameOver = false;
    GetLevels();
    SetLevels();
    engine().SetFixedStep(0.03f);
    if (g.i_GameMode == 1) OnStartLevel();
    else steps::SetActive(g.go_Timer, false);
    if (AdService* a = engine().ads()) a->HideBanner();
    // The gameplay scene rides at the full rate whatever the menu asked for.
    engine().screen().targetFrameRate = AppConstants::kRideFrameRate;
    engine().screen().vSyncCount = 1;

    // The run waits for GO! on the instructions panel: the clock stands at its
    // full length and the vehicle where it was placed, so no time is lost and
    // nothing can end the run while the player reads.
    const SceneObject* brief = storybg.get();
    briefUp_ = brief && brief->activeInHierarchy();
    if (briefUp_) {
        g.b_IsTimeEnable = false;
        steps::SetKinematic(position.get(), true);
        steps::ShowPauseButton(Find("PauseBtn"), false);
        HoldWorldUnderBrief();
    }
}

// Runs for every scene start, since GameManager is shared between scenes and its handles would
// otherwise still refer to the previous scene's objects.
void GameController::GetLevels() {
    G& g = G::Instance();
    for (const Lookup& l : kLookups) g.*l.field = ObjectRef(Find(l.name));
}

// The riding and HUD cameras are looked up as well but are not in this list, so they stay as they
// are.
void GameController::SetLevels() {
    G& g = G::Instance();
    for (ObjectRef G::*f : kSwitchedOff) steps::SetActive(g.*f, false);
}

// The start flag guards the clock: while it is set, another call leaves the running time alone and
// only switches the level group on. To restart the clock a caller clears start first, as okbtn and
// checking do.
void GameController::OnStartLevel() {
    G& g = G::Instance();
    if (!start) {
        // Level 2 gets 0 minutes and 40 seconds. A level without a row keeps whatever time
        // GameManager holds, yet its clock is still enabled below.
        if (const auto* clock = level_tables::For(level_tables::kClocks, g.i_CurrentLevel)) {
            g.f_Munites = clock->minutes;
            g.f_Seconds = clock->seconds;
            g.f_Miliseconds = 0;
        }
        g.b_IsTimeEnable = true;
        g.b_IsDialogOpened = false;
        andHandBrake = false;
        start = true;
    }
    if (ObjectRef* group = g.LevelGroupOrNull(g.i_CurrentLevel)) steps::SetActive(*group, true);
}

void GameController::okbtn() {
    G& g = G::Instance();
    // GO! starts a run once; the panel it sat on is gone after that.
    if (!briefUp_ || leaving_) return;
    briefUp_ = false;
    engine().SetTimeScale(1.0f);
    steps::SetKinematic(position.get(), false);
    if (PauseAllowed()) steps::ShowPauseButton(Find("PauseBtn"), true);
    // The panel slides away in every level, or the later levels, which have no
    // guidance arrow to show, would be played behind it.
    if (SceneObject* bg = storybg.get()) {
        engine().tweens().MoveTo(*bg, {{"x", 10}, {"time", 0.5f}, {"easetype", "easeInOutQuad"},
                                       {"looptype", "none"}, {"islocal", true}});
    }
    if (const auto* pick = level_tables::For(level_tables::kPanelArrows, g.i_CurrentLevel)) {
        steps::SetActive(steps::At(arrow, static_cast<std::size_t>(pick->arrow)), true);
    }
    if (const auto* go = level_tables::For(level_tables::kGoSwitches, g.i_CurrentLevel)) {
        ObjectRef* group = g.LevelGroupOrNull(g.i_CurrentLevel);
        SceneObject* root = group ? group->get() : nullptr;
        Transform* child = root ? root->transform().Find(go->child) : nullptr;
        if (child) child->gameObject().SetActive(go->on);
    }
    if (g.i_GameMode == 1) {
        // The clock waited at its full length under the panel: it starts now.
        start = false;
        OnStartLevel();
    } else {
        steps::SetActive(g.go_Timer, false);
    }
}

// Restarts the clock as okbtn does, and also frees the vehicle's rigid body so that physics moves
// it again. Outside mode 1 the vehicle is not touched and the timer is hidden.
void GameController::checking() {
    G& g = G::Instance();
    if (g.i_GameMode == 1) {
        start = false;
        steps::SetKinematic(position.get(), false);
        OnStartLevel();
    } else {
        steps::SetActive(g.go_Timer, false);
    }
}

}  // namespace rm
