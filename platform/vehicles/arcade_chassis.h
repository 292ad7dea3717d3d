#pragma once
// The ride model shared by the motorbike and the car: a rigid body held off
// the ground by springs at its wheels (rays cast down from the body), driven
// along the ground toward a target speed, gripping sideways, turned by
// setting its yaw rate, and kept upright. A body that floats on water treats
// the water surface as soft ground. Masses cancel out: the same settings feel
// the same on a 1 kg test body and a 1500 kg truck.
#include "platform/core/math.h"

namespace rm {

class BulletPhysics;
class RigidBody;

struct ChassisSettings {
    float wheelBase = 1.4f;        // front to rear wheel along the body's forward axis
    float trackWidth = 0.0f;       // 0: wheels in one line (a bike); else left to right
    float rideHeight = 0.5f;       // body origin above the ground at rest
    float suspensionTravel = 0.35f;
    float springRate = 60.0f;      // per second squared per unit of compression
    float springDamping = 8.0f;    // per second
    float grip = 0.85f;            // share of a sideways slide taken away each step
    float waterGrip = 0.35f;
    float minTurnRadius = 3.0f;    // at a crawl
    float maxTurnRadius = 18.0f;   // at top speed
    float uprightRate = 10.0f;     // how fast a roll is taken out, per second
    bool floatOnWater = false;
    float waterHeight = 0.0f;      // world y of the water surface
};

// What the rider asks of the chassis this step.
struct DriveCommand {
    float targetSpeed = 0.0f;   // along the body's forward axis, units per second; negative backs up
    float acceleration = 0.0f;  // the most the speed may change toward the target, per second
    float speedLimit = 0.0f;    // forward speed not to be passed this step
    float steering = 0.0f;      // -1 left .. 1 right
    float topSpeed = 1.0f;      // for how hard it may turn: tighter when slow
};

struct ChassisState {
    bool grounded = false;     // some wheel touches ground (or water)
    bool inWater = false;
    float forwardSpeed = 0.0f; // along the body's forward axis
    float yawRate = 0.0f;      // radians per second about its up axis, positive right
    Vec3 groundNormal{0, 1, 0};
};

// One fixed step of the ride model: forces go to the body for the coming step.
ChassisState DriveChassis(RigidBody& body, const BulletPhysics& world, const ChassisSettings& s,
                          const DriveCommand& cmd, float dt);

}  // namespace rm
