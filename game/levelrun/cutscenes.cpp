// The closing cut-scene of a level and what its timer leads to: the result
// dialog, or in levels 8 to 10 back to riding (level 8 in the next vehicle).
#include "game/levelrun/game_controller.h"
#include "game/levelrun/level_tables.h"
#include "game/levelrun/scene_steps.h"
#include "game/riding/chase_framing.h"
#include "game/objectives/arrow_handler.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/hud_items.h"
#include "platform/media/audio_source.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/chase_camera.h"
#include "platform/vehicles/motorbike_controller.h"

namespace rm {
namespace {

// Starts the object's Animation if it has one; a null object or one without that component is
// passed over.
void PlayClip(SceneObject* o) {
    if (!o) return;
    if (auto* a = o->GetComponent<Animation>()) a->Play();
}

}  // namespace

// The closing shot is looked up by level and by g.i, so one level can have a different shot for
// each vehicle. The HUD camera goes off before the lookup, even when no shot is found; the timer
// starts only when there is one.
void GameController::ShowAnimation() {
    GameManager& g = GameManager::Instance();
    steps::SetActive(g.go_HudCamera, false);
    const auto* shot = level_tables::ClosingShotFor(g.i_CurrentLevel, g.i);
    if (!shot) return;
    // The main camera goes off only once the shot's own camera has been found, so a shot without
    // one keeps the riding view.
    if (ObjectRef* cam = g.LevelCamera(shot->camera)) {
        steps::SetActive(*cam, true);
        steps::SetActive(g.go_MainCamera, false);
    }
    if (shot->normalSpeed) engine().SetTimeScale(1.0f);
    if (shot->clip) PlayClip(Find(shot->clip));
    StartRoutine(DialogTimer());
}

// Puts the player in Model_Truck after DialogTimer has switched the stage groups. The order
// matters: TakeTheWheel disables the ArrowHandler of every body in Playerz, so the truck's own is
// enabled after it, and the truck is released from kinematic only once it is the vehicle being
// ridden.
void GameController::HandOverToNextVehicle() {
    GameManager& g = GameManager::Instance();
    steps::Enable<Canvas>(Find("RideCanvas"), true);
    g.b_IsTimeEnable = true;
    SceneObject* truck = Find("Model_Truck");
    if (truck) TakeTheWheel(*truck);
    steps::Enable<ArrowHandler>(truck, true);
    steps::SetKinematic(truck, false);
    steps::SetActive(g.go_HudCamera, true);
}

// Moves everything that follows the player from the old vehicle to the new one: tag, controller,
// guidance arrow, on-screen controls, camera targets and, last, position. The old vehicle is read
// from position, so that field must not change before the parking is done.
void GameController::TakeTheWheel(SceneObject& next) {
    SceneObject* own = position.get();
    if (own == &next) return;  // already riding it: a later stage of the same ride
    if (own) {
        // Parked where it stands: nothing of the ride may move it any more.
        steps::SetKinematic(own, true);
        // The old vehicle may be a bike or a car, so both controllers are switched off.
        steps::Enable<MotorbikeController>(own, false);
        steps::Enable<CarController>(own, false);
        own->SetTag("Untagged");
        // The arrow is an object of its own, so disabling the handler alone would leave it on
        // show.
        for (const ObjectRef& body : Playerz) {
            SceneObject* b = body.get();
            if (auto* guide = b ? b->GetComponent<ArrowHandler>() : nullptr) {
                steps::SetActive(guide->arrow, false);
                guide->SetEnabled(false);
            }
        }
    }
    // The zones, rings and chasers of the level know the player's vehicle by its tag.
    next.SetTag("myCar");
    steps::Enable<CarController>(&next, true);
    if (auto* guide = next.GetComponent<ArrowHandler>()) steps::SetActive(guide->arrow, true);
    // The car's controls, whichever vehicle the player came in.
    steps::SetActive(steps::At(controls, 0), false);
    steps::SetActive(steps::At(controls, 1), false);
    for (std::size_t c : {std::size_t{2}, std::size_t{3}}) {
        steps::SetActive(steps::At(controls, c), true);
        steps::SetScale(steps::At(controls, c), 1.5f);
    }
    if (SceneObject* cam = GameManager::Instance().go_MainCamera.get()) {
        // Both camera components are given the new target. A vehicle without ChaseFraming leaves
        // the chase camera's framing as it was.
        if (auto* chase = cam->GetComponent<ChaseCamera>()) {
            chase->target = &next;
            if (const auto* framing = next.GetComponent<ChaseFraming>()) framing->ApplyTo(*chase);
        }
        if (auto* orbit = cam->GetComponent<CameraConfig>()) orbit->target = &next;
    }
    // Pause and resume now hold and release the vehicle ridden.
    position = &next;
}

// Waits out the clip and then applies the level's ending. The row is picked before the wait, while
// g.i and g.a are read after it, so a stage change during the clip counts.
Routine GameController::DialogTimer() {
    using level_tables::AfterClip;
    GameManager& g = GameManager::Instance();
    const auto* ending = level_tables::For(level_tables::kClipEndings, g.i_CurrentLevel);
    if (!ending) co_return;
    co_await Wait(ending->seconds);

    switch (ending->then) {
        case AfterClip::Complete:
            steps::SetActive(g.go_HudCamera, true);
            ShowLevelCompleteDialog();
            break;
        case AfterClip::CompleteAtNormal:
            engine().SetTimeScale(1.0f);
            steps::SetActive(g.go_HudCamera, true);
            ShowLevelCompleteDialog();
            break;
        case AfterClip::NextVehicle:
            engine().SetTimeScale(1.0f);
            // g.i is tested first. At 1 the first hand-over runs whatever g.a holds and makes g.i
            // 2, so the next pass is decided by g.a: 2 brings in go_Level82 and sets g.i to 3, and
            // 3 completes the level. With other values only the time scale is reset.
            if (g.i == 1) {
                steps::SetActive(g.go_Level6Camera, false);
                steps::SetActive(g.go_MainCamera, true);
                steps::SetActive(g.go_Level81, true);
                steps::SetActive(g.go_Level8, false);
                g.i = 2;
                HandOverToNextVehicle();
            } else if (g.a == 2) {
                steps::SetActive(g.go_Level4Camera, false);
                steps::SetActive(g.go_MainCamera, true);
                steps::SetActive(g.go_Level82, true);
                steps::SetActive(g.go_Level81, false);
                g.i = 3;
                HandOverToNextVehicle();
            } else if (g.a == 3) {
                steps::SetActive(g.go_HudCamera, true);
                ShowLevelCompleteDialog();
            }
            break;
        // Both endings return to the same ride: closing camera off, main camera on, guidance of
        // the first body enabled. The flatbed is released only in its own variant.
        case AfterClip::ResumeWithFlatbed:
        case AfterClip::Resume:
            engine().SetTimeScale(1.0f);
            if (ObjectRef* cam = g.LevelCamera(ending->cameraOff)) steps::SetActive(*cam, false);
            steps::SetActive(g.go_MainCamera, true);
            steps::Enable<ArrowHandler>(steps::At(Playerz, 0), true);
            if (ending->then == AfterClip::ResumeWithFlatbed) {
                steps::SetKinematic(Find("Model_Trucks_Flatbed"), false);
                steps::SetActive(g.go_HudCamera, true);
            }
            break;
    }
}

// The object is shown for one second, whatever the length of its clip.
Routine GameController::Second_Animation() {
    steps::SetActive(policeAnimation, true);
    PlayClip(policeAnimation.get());
    co_await Wait(1.0f);
    steps::SetActive(policeAnimation, false);
}

// Swaps the current level's group for the next one: at level 4, group 4 goes off, group 5 comes on
// and the level number becomes 5. Level 10 has no successor, so its group only goes off.
void GameController::ShowNewLevelInstructions() {
    GameManager& g = GameManager::Instance();
    const int n = g.i_CurrentLevel;
    if (n >= 1 && n <= 9) {
        steps::SetActive(g.LevelGroup(n), false);
        steps::SetActive(g.LevelGroup(n + 1), true);
    } else if (n == 10) {
        steps::SetActive(g.go_Level10, false);
    }
    // Raised last, because the groups above are chosen by the old number, and raised in every
    // case, so 10 becomes 11.
    ++g.i_CurrentLevel;
}

}  // namespace rm
