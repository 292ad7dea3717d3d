/*
 * Decides at start which body the player rides. A mission level that has its own body uses that
 * one; otherwise the choice falls to the menu's bike or car, depending on whether the car is
 * active. Both ways pass through HandControls, which switches one controller and its controls on
 * and the other's off, and both leave the ridden body's name in rides.
 */
#include "game/levelrun/vehicle_choice.h"

#include "game/levelrun/game_controller.h"
#include "game/levelrun/level_tables.h"
#include "game/levelrun/scene_steps.h"
#include "game/objectives/arrow_handler.h"
#include "game/riding/chase_framing.h"
#include "game/riding/ride_tuning.h"
#include "game/state/game_manager.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/chase_camera.h"
#include "platform/vehicles/motorbike_controller.h"

namespace rm {

using vehicle_tables::LevelVehicle;

void VehicleChoice::Start() {
    // Runs before the choice because it switches on the menu's body and its arrow; done later, it
    // could bring that body back after RideLevelBody had put it away.
    if (GameController* gc = FindGamePlayController(gameObject().scene())) gc->carControl();
    const GameManager& g = GameManager::Instance();
    // Only a mission has its level's world switched on to ride that body in.
    const LevelVehicle* row = g.i_GameMode == 1 ? level_tables::For(vehicle_tables::kLevelVehicles, g.i_CurrentLevel) : nullptr;
    // Null when the level has no row or the named child is absent; both cases fall back to the
    // menu's choice.
    Transform* own = row ? transform().Find(row->body) : nullptr;
    // The levels' own bodies stand ready in the authored scene, so that what
    // looks for them by name as its level starts finds them; all but the one
    // that rides go now.
    for (const LevelVehicle& v : vehicle_tables::kLevelVehicles) {
        Transform* b = transform().Find(v.body);
        // Compares objects, not rows, so a body listed for several levels stays on when it is this
        // level's.
        if (b && b != own) b->gameObject().SetActive(false);
    }
    if (own) RideLevelBody(own->gameObject(), *row);
    else RideMenuChoice();
}

void VehicleChoice::HandControls(bool carDrives) {
    carRides = carDrives;
    steps::Enable<MotorbikeController>(&gameObject(), !carDrives);
    steps::Enable<CarController>(&gameObject(), carDrives);
    for (const ObjectRef& c : bikeControls) steps::SetActive(c, !carDrives);
    for (const ObjectRef& c : carControls) steps::SetActive(c, carDrives);
}

void VehicleChoice::RideMenuChoice() {
    SceneObject* carBody = car.get();
    // The car is ridden only if it is already active; in every other case the bike is switched on.
    const bool carDrives = carBody && carBody->activeSelf();
    if (!carDrives) steps::SetActive(bike, true);
    steps::SetActive(car, carDrives);
    SceneObject* rider = carDrives ? carBody : bike.get();
    rides = rider ? rider->name() : std::string();
    HandControls(carDrives);
}

// Level bodies always ride with the motorbike controller. Tuning and camera framing are optional
// components on the body, and without them the controller and chase camera keep their settings.
void VehicleChoice::RideLevelBody(SceneObject& body, const LevelVehicle& row) {
    // The menu's body may already carry the guidance arrow's turning.
    for (SceneObject* other : {bike.get(), car.get()}) {
        steps::Enable<ArrowHandler>(other, false);
        steps::SetActive(other, false);
    }
    body.SetActive(true);
    steps::Enable<ArrowHandler>(&body, true);
    rides = body.name();
    HandControls(false);
    if (const auto* tuning = body.GetComponent<RideTuning>()) {
        if (auto* ride = gameObject().GetComponent<MotorbikeController>()) tuning->ApplyTo(*ride);
    }
    SceneObject* cam = chaseCamera.get();
    if (auto* chase = cam ? cam->GetComponent<ChaseCamera>() : nullptr) {
        if (const auto* framing = body.GetComponent<ChaseFraming>()) framing->ApplyTo(*chase);
    }
    if (row.start) {
        // Moves this object, the parent of the body, in world space; a row without a start leaves
        // it in place.
        transform().SetPosition(row.start->position);
        transform().SetEulerAngles(Vec3(0, row.start->yaw, 0));
    }
}

// carRides and rides are results: Start overwrites any authored value.
void VehicleChoice::Describe(TypeInfo<VehicleChoice>& t) {
    t.field("bike", &VehicleChoice::bike)
        .field("car", &VehicleChoice::car)
        .field("bikeControls", &VehicleChoice::bikeControls)
        .field("carControls", &VehicleChoice::carControls)
        .field("chaseCamera", &VehicleChoice::chaseCamera)
        .field("carRides", &VehicleChoice::carRides)
        .field("rides", &VehicleChoice::rides);
}

}  // namespace rm
