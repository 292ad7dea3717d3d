#pragma once
// The motorbike (and jet ski) every rider uses: the player's controls and the
// computer riders write its throttles, steering and boost; it reads back its
// speed. It needs a RigidBody on its object and a collider that clears the
// ground at ride height (the wheels are rays, not shapes).
//
// Speeds the game sees are speed readings: the body's speed in units per
// second times 2.7. `topSpeed` is in those units too.
//
// The body itself stays upright; the lean into a turn is drawn by rolling the
// `visual` child (or a direct child named "visual"), so the wheels' rays stay
// straight down. `leanAngle` is that roll in degrees, positive to the right.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "platform/vehicles/arcade_chassis.h"

namespace rm {

class RigidBody;

class MotorbikeController : public Behaviour {
public:
    static constexpr float kSpeedReadingPerUnit = 2.7f;

    // Inputs, written every frame by riders.
    float forwardThrottle = 0.0f;  // 0..1; computer riders write up to 1.1 (stronger pull, same limit)
    float reverseThrottle = 0.0f;  // -1..0: brakes while rolling forward, then backs up
    float steering = 0.0f;         // -1 left .. 1 right
    bool boost = false;            // with throttle: passes the top speed

    // Settings.
    float enginePower = 30.0f;     // pull at full throttle: 0.3 units/s² per unit of power
    float topSpeed = 45.0f;        // forward limit, as a speed reading
    float boostFactor = 1.4f;      // top speed and pull while boosting
    float reverseSpeed = 12.0f;    // backing-up limit, as a speed reading
    float brakeDeceleration = 14.0f;  // units/s² at full reverse throttle while rolling forward
    float engineBraking = 4.0f;    // units/s² when faster than the throttle asks
    float coastDeceleration = 1.5f;
    float maxLean = 35.0f;         // degrees
    float turnRadiusSlow = 3.0f;   // at full lock at a crawl, in units
    float turnRadiusFast = 18.0f;  // at full lock at top speed
    ObjectRef visual;              // the drawn bike that leans; empty: the child named "visual"
    bool floatOnWater = false;     // a jet ski: the water surface carries it
    float waterHeight = 0.0f;
    float wheelBase = 1.4f;
    float rideHeight = 0.5f;
    float grip = 0.85f;

    // Read back.
    float speedReading = 0.0f;     // as of this frame's last step; speed() is always current
    float leanAngle = 0.0f;
    bool grounded = false;

    float speed() const;           // body speed × 2.7
    float forwardSpeed() const;    // signed, along its heading, as a speed reading

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    static void Describe(TypeInfo<MotorbikeController>& t);

private:
    RigidBody* body() const;
    DriveCommand Command() const;
    float boostTail_ = 0.0f;       // the boosted limit, running down after the boost ends
    float yawRate_ = 0.0f;
};

}  // namespace rm
