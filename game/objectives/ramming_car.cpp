/*
 * Takes health when the player's car touches the trigger, and steers the rammer at its target. The
 * two behaviours meet in the car: PlayerHealth reads its speed for the damage and switches its
 * RammingDriver on or off, while the driver writes throttle and steering to the CarController. The
 * health itself is barfilling in GameManager, and the bar sprite only mirrors it.
 */
#include "game/objectives/ramming_car.h"

#include <algorithm>
#include <cmath>

#include "game/objectives/objective_steps.h"
#include "game/objectives/objective_tables.h"
#include "game/state/game_manager.h"
#include "platform/hud/hud_image.h"
#include "platform/vehicles/car_controller.h"

namespace rm {
namespace {

namespace tables = objective_tables;

}  // namespace

void PlayerHealth::Update() {
    SceneObject* car = aicar.get();
    if (!car) return;
    carspeed = objective_steps::VehicleSpeed(car);
    // A car at rest still has to start: only a car held in place sits out.
    const auto* rb = car->GetComponent<RigidBody>();
    const bool held = rb && rb->isKinematic();
    if (auto* driver = car->GetComponent<RammingDriver>()) driver->SetEnabled(!held);
}

void PlayerHealth::OnTriggerEnter(const Contact& c) {
    GameManager& g = GameManager::Instance();
    if (objective_steps::Tagged(c, "myCar")) {
        carspeed = objective_steps::VehicleSpeed(aicar.get());
        const tables::RamDamage& d = tables::RamDamageFor(g.i_CurrentLevel);
        // At level 5 a ram at reading 35 takes 1.0 down to 0.8, one at 30 or less to 0.9.
        g.barfilling -= carspeed > tables::kFastRam ? d.fast : d.slow;
        SceneObject* b = bar.get();
        if (auto* sprite = b ? b->GetComponent<ClippedSprite>() : nullptr) sprite->SetClipRect(0, 0, g.barfilling, 1);
    }
    // Tested on every trigger contact, not just a ram, so health that ran out while the run was
    // paused still ends it at a later contact.
    if (g.barfilling <= 0.0f && g.popcheck == 0 && objective_steps::RunOpen(g)) objective_steps::AskGameOver(*this);
}

void RammingDriver::FixedUpdate() {
    auto* car = gameObject().GetComponent<CarController>();
    if (!car) return;
    if (!target) target = gameObject().scene().FindWithTag("myCar");
    const SceneObject* t = target.get();
    if (!t) {
        car->throttleInput = 0;
        car->steerInput = 0;
        return;
    }
    const Vec3 to = transform().InverseTransformPoint(t->transform().position());
    const float angle = glm::degrees(std::atan2(to.x, to.z));
    // With the default 30, a target 15 degrees off gives half steering and one 45 degrees off is
    // clamped to full; the floor of 1 keeps a zero setting from dividing by zero.
    car->steerInput = std::clamp(angle / std::max(fullSteerAngle, 1.0f), -1.0f, 1.0f);
    car->throttleInput = throttle;
}

void RammingDriver::OnEnabledChanged() {
    if (enabled()) return;
    if (auto* car = gameObject().GetComponent<CarController>()) {
        car->throttleInput = 0;
        car->steerInput = 0;
    }
}

}  // namespace rm
