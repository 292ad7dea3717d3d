#include "platform/vehicles/arcade_chassis.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

// How much of the wanted spin is taken each step: quick enough to feel
// direct, soft enough that a knock or a jump pad still shows.
constexpr float kYawBlend = 0.5f;
constexpr float kAirRollBlend = 0.3f;
constexpr float kAirPitchBlend = 0.05f;
constexpr float kAirPitchRate = 2.0f;

}  // namespace

ChassisState DriveChassis(RigidBody& rb, const BulletPhysics& world, const ChassisSettings& s,
                          const DriveCommand& cmd, float dt) {
    ChassisState st;
    if (!rb.inWorld() || rb.isKinematic() || !(dt > 0)) return st;
    const Transform& t = rb.gameObject().transform();
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    const Vec3 f = rot * kForward, u = rot * kUp, r = rot * kRight;
    const float m = std::max(rb.mass, 1e-4f);
    const Vec3 v = rb.velocity();
    const Vec3 w = rb.angularVelocity();
    const Vec3 g = world.gravity();
    const float gMag = glm::length(g);
    const Vec3 worldUp = gMag > 0 ? -g / gMag : kUp;

    // Wheels: two in line for a bike, four at the corners for a car.
    Vec3 wheels[4];
    int n = 0;
    const float halfBase = s.wheelBase * 0.5f;
    if (s.trackWidth > 0) {
        const float halfTrack = s.trackWidth * 0.5f;
        for (float along : {halfBase, -halfBase})
            for (float side : {-halfTrack, halfTrack}) wheels[n++] = f * along + r * side;
    } else {
        wheels[n++] = f * halfBase;
        wheels[n++] = f * -halfBase;
    }

    const float reach = s.rideHeight + s.suspensionTravel;
    Vec3 normalSum(0);
    int touching = 0;
    for (int i = 0; i < n; ++i) {
        const Vec3 at = pos + wheels[i];
        float d = reach;
        Vec3 normal = worldUp;
        RaycastHit hit;
        // Cast from above the wheel so a kerb taller than the gap under the body still reads as ground.
        if (world.Raycast(at + u * s.suspensionTravel, -u, reach + s.suspensionTravel, hit, &rb, &rb.gameObject())) {
            d = hit.distance - s.suspensionTravel;
            normal = hit.normal;
        }
        if (s.floatOnWater) {
            // The surface is soft ground: the hull rides it like a wheel.
            const float down = std::max(glm::dot(u, worldUp), 0.2f);
            const float dw = std::max((glm::dot(at, worldUp) - s.waterHeight) / down, 0.0f);
            if (dw < d) {
                d = dw;
                normal = worldUp;
                st.inWater = true;
            }
        }
        if (d >= reach) continue;
        ++touching;
        normalSum += normal;
        // The preload carries this wheel's share of the weight at ride height.
        const Vec3 pointVelocity = v + glm::cross(w, wheels[i]);
        const float push = gMag + s.springRate * (s.rideHeight - d) - s.springDamping * glm::dot(pointVelocity, u);
        if (push > 0) rb.AddForceAtPosition(u * (m / static_cast<float>(n) * push), at);
    }

    const float pitchW = glm::dot(w, r);
    float rollW = glm::dot(w, f);
    float yawW = glm::dot(w, u);

    if (touching == 0) {
        // In the air: no drive and no steering; the roll is taken out, the nose levels slowly.
        const Vec3 e = glm::cross(u, worldUp);
        rollW = glm::mix(rollW, s.uprightRate * glm::dot(e, f), kAirRollBlend);
        const float pitch = glm::mix(pitchW, kAirPitchRate * glm::dot(e, r), kAirPitchBlend);
        rb.SetAngularVelocity(r * pitch + f * rollW + u * yawW);
        st.forwardSpeed = glm::dot(v, f);
        st.yawRate = yawW;
        return st;
    }

    st.grounded = true;
    const Vec3 normal = glm::normalize(normalSum);
    st.groundNormal = normal;
    Vec3 fg = f - normal * glm::dot(f, normal);
    fg = glm::length(fg) > 1e-4f ? glm::normalize(fg) : f;
    const Vec3 rg = glm::normalize(glm::cross(normal, fg));

    // Drive toward the target speed, never past the limit, with gravity's pull in the sum.
    const float fwd = glm::dot(v, fg);
    const float rate = std::max(cmd.acceleration, 0.0f) * dt;
    float dv = std::clamp(cmd.targetSpeed - fwd, -rate, rate);
    const float predicted = fwd + dv + glm::dot(g, fg) * dt;
    if (predicted > cmd.speedLimit) dv -= predicted - cmd.speedLimit;
    const float grip = st.inWater ? s.waterGrip : s.grip;
    const float side = -grip * glm::dot(v, rg);
    rb.AddForce((fg * dv + rg * side) * (m / dt));

    // Tighter turns at a crawl than at speed; backing up turns the other way.
    const float top = std::max(cmd.topSpeed, 1e-3f);
    const float radius = glm::mix(s.minTurnRadius, s.maxTurnRadius, std::clamp(std::abs(fwd) / top, 0.0f, 1.0f));
    const float yawRate = std::clamp(cmd.steering, -1.0f, 1.0f) * fwd / std::max(radius, 0.1f);
    yawW = glm::mix(yawW, yawRate, kYawBlend);
    rollW = s.uprightRate * glm::dot(glm::cross(u, normal), f);
    rb.SetAngularVelocity(r * pitchW + f * rollW + u * yawW);

    st.forwardSpeed = fwd + dv;
    st.yawRate = yawW;
    return st;
}

}  // namespace rm
