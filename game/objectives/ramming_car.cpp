#include "game/objectives/ramming_car.h"

#include <algorithm>
#include <cmath>

#include "game/objectives/objective_steps.h"
#include "game/objectives/objective_tables.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/hud_image.h"
#include "platform/vehicles/car_controller.h"

namespace rm {
namespace {

namespace tables = objective_tables;

constexpr float kWideTurnAngle = 45.0f;   // degrees off the nose
constexpr float kWideTurnThrottle = 0.3f;
constexpr float kBehindAngle = 30.0f;
constexpr float kBackUpRange = 12.0f;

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
    if (backingFor_ > 0.0f) {
        backingFor_ -= engine().clock().fixedStep();
        car->throttleInput = 0;
        car->brakeInput = 1;
        car->steerInput = 0;
        return;
    }
    const Vec3 to = transform().InverseTransformPoint(t->transform().position());
    const float angle = glm::degrees(std::atan2(to.x, to.z));
    if (std::fabs(angle) > kBehindAngle && to.x * to.x + to.z * to.z < kBackUpRange * kBackUpRange) {
        // Too close to turn onto it: back up with the wheels the
        // other way, which swings the nose toward it.
        car->throttleInput = 0;
        car->brakeInput = 1;
        car->steerInput = angle > 0 ? -1.0f : 1.0f;
        return;
    }
    car->steerInput = std::clamp(angle / std::max(fullSteerAngle, 1.0f), -1.0f, 1.0f);
    // A car at speed turns wide: with the target well off its nose it eases
    // off to turn tight, or it would circle a standing target for ever.
    car->throttleInput = std::fabs(angle) > kWideTurnAngle ? throttle * kWideTurnThrottle : throttle;
    car->brakeInput = 0;
}

void RammingDriver::OnCollisionEnter(const Contact& c) {
    const SceneObject* t = target.get();
    if (backOff <= 0.0f || !t || (c.other != t && c.otherBody != t)) return;
    backingFor_ = backOff;
}

void RammingDriver::OnEnabledChanged() {
    if (enabled()) return;
    backingFor_ = 0.0f;
    if (auto* car = gameObject().GetComponent<CarController>()) {
        car->throttleInput = 0;
        car->brakeInput = 0;
        car->steerInput = 0;
    }
}

}  // namespace rm
