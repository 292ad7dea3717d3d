// Entering a finish zone: the row of the zone table for the zone and level,
// each once per vehicle, and the win hand-over that follows.
#include "game/levelrun/game_controller.h"
#include "game/levelrun/game_win.h"
#include "game/levelrun/scene_steps.h"
#include "game/levelrun/win_tables.h"
#include "game/state/game_manager.h"
#include "platform/hud/button.h"
#include "platform/media/audio_source.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/vehicles/chase_camera.h"

namespace rm {
namespace {

// Zone::guard is the index into this array, so the order here must follow the numbers in kZones.
// Rows of one level with the same number share a flag: on level 6 both "wining4" and "Finish Line"
// use 0, so entering either one closes the other.
constexpr bool GameWin::*kGuards[] = {&GameWin::check, &GameWin::check1, &GameWin::check2, &GameWin::check3,
                                      &GameWin::check4};

// Switches off the two components and leaves the object itself active.
void DisablePauseButton(SceneObject* b) {
    steps::Enable<MeshRenderer>(b, false);
    steps::Enable<Button>(b, false);
}

}  // namespace

// Reopens the guards for a new run and clears winClaimed, which hide() and wait() set.
void GameWin::Start() {
    for (bool GameWin::*g : kGuards) this->*g = false;
    winClaimed = false;
}

void GameWin::OnTriggerEnter(const Contact& c) {
    GameManager& g = GameManager::Instance();
    // Done ahead of the tag test, so entering any trigger clears it, not just a finish zone.
    g.b_IsDialogOpened = false;
    const SceneObject* zone = c.other;
    if (!zone || !zone->CompareTag("MissionCollider")) return;

    const win_tables::Zone* row = nullptr;
    for (const auto& z : win_tables::kZones) {
        // Names recur across levels, such as "Finish Line" on 6, 7 and 8, so the level must match
        // too. A spent guard makes its row fail the test, and the contact is then ignored.
        if (z.level == g.i_CurrentLevel && zone->name() == z.name && !(this->*kGuards[z.guard])) {
            row = &z;
            break;
        }
    }
    if (!row) return;
    // Set before the action runs, so entering the same zone again during a delay or a fade finds
    // no row.
    this->*kGuards[row->guard] = true;

    switch (row->action) {
        case win_tables::ZoneAction::Win:
            hide();
            g.gamewin = true;
            g.f_Seconds += row->bonus;
            // On level 1 "wining" adds 9 seconds and reaches wait() 5 seconds later; on level 4
            // "wining3" has 0 for both and reaches wait() within this call.
            if (row->waitAfter > 0) Invoke("wait", row->waitAfter);
            else wait();
            break;
        case win_tables::ZoneAction::FinishLine:
            FinishLineStop();
            break;
        case win_tables::ZoneAction::TruckFade:
            TruckKinematic();
            if (row->resetFade) {
                tranparancy = 0.0f;
                tranparancy1 = 1.0f;
            }
            StartRoutine(fadeOut());
            break;
        case win_tables::ZoneAction::TruckLeavesSeven:
            // This route skips hide() and leaves gamewin alone, so winClaimed is not set until
            // wait() runs half a second later.
            TruckKinematic();
            steps::SetActive(g.go_Level7, false);
            steps::ScaleRange(controls, 0, 3, 0.0f);
            DisablePauseButton(Find("PauseBtn"));
            Invoke("wait", row->waitAfter);
            break;
    }
}

void GameWin::TruckKinematic() { steps::SetKinematic(Find("Model_Truck"), true); }

void GameWin::hide() {
    winClaimed = true;
    steps::SetActive(bar, false);
    steps::ScaleRange(controls, 0, 3, 0.0f);
    steps::Enable<MeshRenderer>(Find("TimerText"), false);
    steps::Enable<MeshRenderer>(Find("TimerBg"), false);
    DisablePauseButton(Find("PauseBtn"));
}

void GameWin::FinishLineStop() {
    GameManager& g = GameManager::Instance();
    hide();
    if (SceneObject* effect = steps::At(stops, 0)) {
        effect->SetActive(true);
        if (auto* a = effect->GetComponent<AudioSource>()) a->Play();
    }
    g.gamewin = true;
    g.f_Seconds += 6;
    steps::Enable<CameraConfig>(man.get(), true);
    if (SceneObject* cam = carcamer.get()) {
        cam->transform().SetLocalPosition(cam->transform().localPosition() + Vec3(0, 3, 0));
        if (auto* chase = cam->GetComponent<ChaseCamera>()) {
            chase->ClearTarget();
            chase->height = 5;
        }
    }
    // The spin about z lasts one second, until wait2() makes the body kinematic; wait() follows 5
    // seconds after that with the dialog.
    if (auto* rb = gameObject().GetComponent<RigidBody>()) rb->SetAngularVelocity(Vec3(0, 0, 2));
    Invoke("wait2", 1.0f);
    Invoke("wait", 6.0f);
}

void GameWin::wait() {
    GameManager& g = GameManager::Instance();
    winClaimed = true;
    steps::SetKinematic(&gameObject(), true);
    GameController* controller = FindGamePlayController(gameObject().scene());
    // The check1 tested here belongs to GameManager and is a number, unlike the GameWin guard of
    // the same name. A 1 keeps the time-over outcome; anything else becomes 2 before the
    // level-complete dialog. With none of the three flags set it is left as it was.
    if (g.gameover || g.time || g.pause) {
        if (g.check1 == 1) {
            // The time-over dialog came first; it stays the outcome.
            if (controller) controller->ShowTimeOver();
            return;
        }
        g.check1 = 2;
    }
    if (controller) controller->ShowLevelCompleteDialog();
}

void GameWin::wait2() { steps::SetKinematic(&gameObject(), true); }

}  // namespace rm
