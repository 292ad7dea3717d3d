/*
 * Builds one DriveCommand per fixed step from the HUD buttons and the input fields, and hands it
 * to DriveChassis, which moves the rigid body. FixedUpdate merges both sources, swings the
 * steering toward what they ask, then picks braking, reversing, throttle or coasting. Speeds in
 * the fields are readings, 2.7 per unit per second, and are divided down before they reach the
 * chassis. Update refreshes the speed reading between physics steps.
 */
#include "platform/vehicles/car_controller.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicles/arcade_chassis.h"

namespace rm {
namespace {

// With enginePower at 30 the car pulls at 30 × 0.3 = 9 units/s².
constexpr float kAccelerationPerPower = 0.3f;

// Searches depth first: a child's whole subtree comes before its next sibling, so the first match
// in that order wins when names repeat. The root itself is not tested.
SceneObject* FindBelow(Transform& root, std::string_view name) {
    for (Transform* c : root.children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (SceneObject* deeper = FindBelow(*c, name)) return deeper;
    }
    return nullptr;
}

// An empty reference, an inactive object or one without a Button counts as released, so hiding the
// HUD lets go of the pedals.
bool Pressed(const ObjectRef& r) {
    SceneObject* o = r.get();
    if (!o || !o->activeInHierarchy()) return false;
    const Button* b = o->GetComponent<Button>();
    return b && b->pressed();
}

}  // namespace

float CarController::speed() const {
    const RigidBody* rb = gameObject().GetComponent<RigidBody>();
    return rb ? rb->speed() * kSpeedReadingPerUnit : 0.0f;
}

CarController::Buttons CarController::ReadButtons() {
    Buttons b;
    if (!useOnScreenControls) return b;
    SceneObject* c = gameObject().scene().Find(canvasName);
    if (!c) return b;
    // Find runs on each read, so a different canvas under the same name gets its buttons looked up
    // afresh; buttons put under the same canvas after the walk are not picked up.
    if (canvas_.get() != c) {
        // Walk the canvas once per canvas, not every step.
        canvas_ = c->ref();
        Transform& root = c->transform();
        accelerate_ = FindBelow(root, "Accelerate");
        brake_ = FindBelow(root, "Brake");
        left_ = FindBelow(root, "Left");
        right_ = FindBelow(root, "Right");
    }
    b.accelerate = Pressed(accelerate_);
    b.brake = Pressed(brake_);
    b.left = Pressed(left_);
    b.right = Pressed(right_);
    return b;
}

void CarController::FixedUpdate() {
    RigidBody* rb = gameObject().GetComponent<RigidBody>();
    const BulletPhysics* world = PhysicsOf(engine());
    if (!rb || !world) return;
    const float dt = engine().clock().fixedStep();
    const Buttons b = ReadButtons();

    // The stronger of field and button counts, not their sum: 0.4 in the field with the button
    // held gives 1.
    const float throttle = std::clamp(std::max(throttleInput, b.accelerate ? 1.0f : 0.0f), 0.0f, 1.0f);
    const float brake = std::clamp(std::max(brakeInput, b.brake ? 1.0f : 0.0f), 0.0f, 1.0f);
    // Left and right held together cancel out. Unlike the pedals, steering adds up: steerInput 0.5
    // with left held gives -0.5.
    const float buttonSteer = (b.right ? 1.0f : 0.0f) - (b.left ? 1.0f : 0.0f);
    const float wantSteer = std::clamp(steerInput + buttonSteer, -1.0f, 1.0f);
    // At steerRate 4 a swing from centre to full lock takes a quarter of a second. The clamp stops
    // exactly at the wanted value.
    const float swing = steerRate * dt;
    steering += std::clamp(wantSteer - steering, -swing, swing);

    const float top = std::max(topSpeed, 0.0f) / kSpeedReadingPerUnit;
    const float fwd = glm::dot(rb->velocity(), transform().forward());
    const float pull = std::max(enginePower, 0.0f) * kAccelerationPerPower;
    DriveCommand c;
    c.steering = steering;
    c.topSpeed = top;
    c.speedLimit = top;
    // Brake is tested first, so it wins when both pedals are down.
    if (brake > 0.01f) {
        // Above 0.5 units/s the pedal slows the car toward a standstill; at or below that it
        // becomes reverse, using engine pull instead of brake strength.
        if (fwd > 0.5f) {
            c.targetSpeed = 0;
            c.acceleration = brakeDeceleration * brake;
        } else {
            c.targetSpeed = -brake * reverseSpeed / kSpeedReadingPerUnit;
            c.acceleration = pull * brake;
        }
    } else if (throttle > 0.01f) {
        c.targetSpeed = throttle * top;
        // Easing off slows the car gently: with topSpeed 60, half throttle asks for about 11.1
        // units/s, and a car doing 15 loses 2 × 2 = 4 units/s².
        c.acceleration = c.targetSpeed >= fwd ? pull * throttle : coastDeceleration * 2;
    } else {
        // targetSpeed keeps its default of 0, so the car rolls to a stop.
        c.acceleration = coastDeceleration;
    }

    // Filled anew each step, so a changed field acts on the next one. Springs, damping and grip
    // stay at the ChassisSettings defaults.
    ChassisSettings s;
    s.wheelBase = wheelBase;
    s.trackWidth = trackWidth;
    s.rideHeight = rideHeight;
    s.minTurnRadius = 5.0f;
    s.maxTurnRadius = 25.0f;
    grounded = DriveChassis(*rb, *world, s, c, dt).grounded;
    speedReading = speed();
}

void CarController::Update() { speedReading = speed(); }

void CarController::Describe(TypeInfo<CarController>& t) {
    t.field("throttleInput", &CarController::throttleInput)
        .field("brakeInput", &CarController::brakeInput)
        .field("steerInput", &CarController::steerInput)
        .field("enginePower", &CarController::enginePower)
        .field("topSpeed", &CarController::topSpeed)
        .field("reverseSpeed", &CarController::reverseSpeed)
        .field("brakeDeceleration", &CarController::brakeDeceleration)
        .field("coastDeceleration", &CarController::coastDeceleration)
        .field("steerRate", &CarController::steerRate)
        .field("useOnScreenControls", &CarController::useOnScreenControls)
        .field("canvasName", &CarController::canvasName)
        .field("wheelBase", &CarController::wheelBase)
        .field("trackWidth", &CarController::trackWidth)
        .field("rideHeight", &CarController::rideHeight)
        .field("speed", &CarController::speedReading)
        .field("steering", &CarController::steering)
        .field("grounded", &CarController::grounded);
}

}  // namespace rm
