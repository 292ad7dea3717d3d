/*
 * Turns a rider's throttles, steering and boost into a DriveCommand for DriveChassis, then draws
 * the resulting turn as a lean. FixedUpdate moves the boosted limit first, because Command reads
 * it, and keeps the yaw rate and grounded flag that the chassis returns. Update uses those two
 * between steps to roll the visual child, leaving the body itself alone. Fields hold speed
 * readings, while Command and the chassis work in units per second.
 */
#include "platform/vehicles/motorbike_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

constexpr float kAccelerationPerPower = 0.3f;
// After a boost the extra speed runs off at this rate, not all at once.
constexpr float kBoostFade = 8.0f;
constexpr float kLeanBlendPerSecond = 6.0f;

}  // namespace

RigidBody* MotorbikeController::body() const { return gameObject().GetComponent<RigidBody>(); }

float MotorbikeController::speed() const {
    const RigidBody* rb = body();
    return rb ? rb->speed() * kSpeedReadingPerUnit : 0.0f;
}

float MotorbikeController::forwardSpeed() const {
    const RigidBody* rb = body();
    return rb ? glm::dot(rb->velocity(), transform().forward()) * kSpeedReadingPerUnit : 0.0f;
}

void MotorbikeController::Start() {
    // A visual that is already set is kept; without one or a matching child, the lean is still
    // computed but not drawn.
    if (!visual) {
        if (Transform* v = transform().Find("visual")) visual = v->gameObject().ref();
    }
}

DriveCommand MotorbikeController::Command() const {
    const float top = std::max(topSpeed, 0.0f) / kSpeedReadingPerUnit;
    // forwardSpeed() gives a reading, so it is divided back to units per second.
    const float fwd = forwardSpeed() / kSpeedReadingPerUnit;
    const bool boosting = boost && forwardThrottle > 0.01f;
    DriveCommand c;
    c.steering = steering;
    c.topSpeed = top;
    // The limit outlasts the boost: with topSpeed 45 and boostFactor 1.4 it starts at about 23.3
    // units/s and sinks to 16.7.
    c.speedLimit = std::max(top, boostTail_);
    const float pull = std::max(enginePower, 0.0f) * kAccelerationPerPower;
    // Reverse is tested before throttle and wins when both are set.
    if (reverseThrottle < -0.01f) {
        const float amount = std::min(-reverseThrottle, 1.0f);
        // The same input brakes above 0.5 units/s and backs up at or below it, so holding it goes
        // from one to the other.
        if (fwd > 0.5f) {
            c.targetSpeed = 0.0f;
            c.acceleration = brakeDeceleration * amount;
        } else {
            c.targetSpeed = -amount * reverseSpeed / kSpeedReadingPerUnit;
            c.acceleration = pull * amount;
        }
    } else if (forwardThrottle > 0.01f) {
        const float limit = boosting ? top * boostFactor : top;
        // Throttle is capped at 1 for the target speed but not for the pull below: 1.1 at power 30
        // pulls at 9.9 units/s² toward the same limit.
        c.targetSpeed = std::min(forwardThrottle, 1.0f) * limit;
        // Going faster than asked, the bike slows by the stronger of the two decelerations, so
        // engine braking is not weaker than coasting.
        c.acceleration = c.targetSpeed >= fwd ? pull * forwardThrottle * (boosting ? boostFactor : 1.0f)
                                              : std::max(engineBraking, coastDeceleration);
    } else {
        c.targetSpeed = 0.0f;
        c.acceleration = coastDeceleration;
    }
    return c;
}

void MotorbikeController::FixedUpdate() {
    RigidBody* rb = body();
    const BulletPhysics* world = PhysicsOf(engine());
    if (!rb || !world) return;
    const float dt = engine().clock().fixedStep();
    const float top = std::max(topSpeed, 0.0f) / kSpeedReadingPerUnit;
    if (boost && forwardThrottle > 0.01f) {
        boostTail_ = top * boostFactor;
    } else {
        // At 8 units/s² the fall from 23.3 to 16.7 takes about 0.83 s. Taking the larger value
        // stops it at the normal top speed, and also lifts it from 0 on the first step.
        boostTail_ = std::max(top, boostTail_ - kBoostFade * dt);
    }

    // trackWidth stays at its default of 0, which gives the chassis two wheels in line.
    ChassisSettings s;
    s.wheelBase = wheelBase;
    s.rideHeight = rideHeight;
    s.grip = grip;
    s.minTurnRadius = turnRadiusSlow;
    s.maxTurnRadius = turnRadiusFast;
    s.floatOnWater = floatOnWater;
    s.waterHeight = waterHeight;
    const ChassisState st = DriveChassis(*rb, *world, s, Command(), dt);
    grounded = st.grounded;
    yawRate_ = st.yawRate;
    speedReading = speed();
}

void MotorbikeController::Update() {
    speedReading = speed();
    // Lean as a real bike would for this turn: tan(lean) = v·ω / g.
    const RigidBody* rb = body();
    const float v = rb ? glm::dot(rb->velocity(), transform().forward()) : 0.0f;
    // At 10 units/s and 0.5 radians per second the lean is atan(5 / 9.81), about 27 degrees. In
    // the air the goal is just under the present lean, so the bike holds its angle through a jump
    // and loses only about 12% of it per second.
    const float wanted =
        grounded ? std::clamp(glm::degrees(std::atan(v * yawRate_ / 9.81f)), -maxLean, maxLean) : leanAngle * 0.98f;
    // Exponential blending makes the lean settle at the same pace whatever the frame rate.
    const float k = 1.0f - std::exp(-kLeanBlendPerSecond * deltaTime());
    leanAngle += (wanted - leanAngle) * k;
    if (SceneObject* vis = visual.get()) {
        // Reads the angles first so that the visual's own pitch and yaw survive; only the roll is
        // replaced.
        Vec3 e = vis->transform().localEulerAngles();
        // A roll to the right is a negative turn about the forward axis.
        e.z = -leanAngle;
        vis->transform().SetLocalEulerAngles(e);
    }
}

// The name "speed" is bound to the stored speedReading, which is why both update methods refresh
// it.
void MotorbikeController::Describe(TypeInfo<MotorbikeController>& t) {
    t.field("forwardThrottle", &MotorbikeController::forwardThrottle)
        .field("reverseThrottle", &MotorbikeController::reverseThrottle)
        .field("steering", &MotorbikeController::steering)
        .field("boost", &MotorbikeController::boost)
        .field("enginePower", &MotorbikeController::enginePower)
        .field("topSpeed", &MotorbikeController::topSpeed)
        .field("boostFactor", &MotorbikeController::boostFactor)
        .field("reverseSpeed", &MotorbikeController::reverseSpeed)
        .field("brakeDeceleration", &MotorbikeController::brakeDeceleration)
        .field("engineBraking", &MotorbikeController::engineBraking)
        .field("coastDeceleration", &MotorbikeController::coastDeceleration)
        .field("maxLean", &MotorbikeController::maxLean)
        .field("turnRadiusSlow", &MotorbikeController::turnRadiusSlow)
        .field("turnRadiusFast", &MotorbikeController::turnRadiusFast)
        .field("visual", &MotorbikeController::visual)
        .field("floatOnWater", &MotorbikeController::floatOnWater)
        .field("waterHeight", &MotorbikeController::waterHeight)
        .field("wheelBase", &MotorbikeController::wheelBase)
        .field("rideHeight", &MotorbikeController::rideHeight)
        .field("grip", &MotorbikeController::grip)
        .field("speed", &MotorbikeController::speedReading)
        .field("leanAngle", &MotorbikeController::leanAngle)
        .field("grounded", &MotorbikeController::grounded);
}

}  // namespace rm
