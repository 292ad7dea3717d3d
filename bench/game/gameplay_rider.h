#pragma once
// A player who keeps riding for as long as the benchmark runs: the throttle
// held through the on-screen buttons, steering away from anything solid a
// few metres ahead (a wall, a stall, a floating crate), and when the vehicle
// stands still all the same (a fade between stages, a corner) it backs off
// with the wheels turned, a different way each time, and rides on. It steers
// by the HUD only, as a player's thumbs do, and knows nothing of any level's
// streets, so the levels can change under it. It runs between frames, never
// inside a measured one.
#include <algorithm>
#include <array>
#include <string_view>

#include "bench/game/gameplay_levels.h"
#include "platform/core/math.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace rm::bench {

class StayInPlayRider {
public:
    // Looked at this often; moving less than this far in between is standing still.
    static constexpr float kCheckSeconds = 1.0f;
    static constexpr float kStandingMetres = 1.0f;
    static constexpr float kBackOffSeconds = 1.2f;
    // How far ahead it looks, at these heights over the vehicle's origin (low
    // for a crate afloat, high for a car's bonnet); a hit facing up less
    // steeply than this is in the way, not a slope to ride.
    static constexpr float kLookAheadMetres = 14.0f;
    static constexpr float kLookAheadSeconds = 1.0f;   // at speed, further: time to turn
    static constexpr std::array<float, 2> kEyeHeights{0.35f, 1.0f};
    static constexpr float kSteepest = 0.6f;

    explicit StayInPlayRider(HudInput& hud) : hud_(hud) {}

    // Once before each frame of `dt` seconds.
    void Steer(TestWorld& w, float dt) {
        if (backingOff_ > 0) {
            backingOff_ -= dt;
            if (backingOff_ <= 0) RideOn(w);
            return;
        }
        SteerClear(w);
        checkIn_ -= dt;
        if (checkIn_ > 0) return;
        checkIn_ = kCheckSeconds;
        const SceneObject* vehicle = w.scene().FindWithTag("myCar");
        if (!vehicle) return;
        const Vec3 at = vehicle->transform().position();
        const bool standing = seen_ && glm::length(Vec2(at.x - lastAt_.x, at.z - lastAt_.z)) < kStandingMetres;
        lastAt_ = at;
        seen_ = true;
        if (standing) BackOff(w);
    }

    int backOffs() const { return backOffs_; }

private:
    // Holds the wheel turned away from what is ahead for as long as it is there.
    void SteerClear(TestWorld& w) {
        const SceneObject* vehicle = w.scene().FindWithTag("myCar");
        BulletPhysics* physics = PhysicsOf(w.engine());
        std::string_view side;
        if (vehicle && physics) {
            // The vehicle is its body and everything under it; the tagged
            // object may be a part of it.
            const SceneObject* whole = vehicle;
            while (!whole->GetComponent<RigidBody>() && whole->transform().parent())
                whole = &whole->transform().parent()->gameObject();
            if (!whole->GetComponent<RigidBody>()) whole = vehicle;
            const RigidBody* body = whole->GetComponent<RigidBody>();
            const Transform& t = vehicle->transform();
            Vec3 ahead = t.forward();
            ahead.y = 0;
            const float reach = std::max(kLookAheadMetres, body ? body->speed() * kLookAheadSeconds : 0.0f);
            for (float height : kEyeHeights) {
                RaycastHit hit;
                if (glm::length(ahead) > 1e-3f &&
                    physics->Raycast(t.position() + Vec3(0, height, 0), glm::normalize(ahead), reach, hit,
                                     body, whole) &&
                    hit.normal.y < kSteepest) {
                    // A face turned toward the right has its open side there.
                    side = glm::dot(hit.normal, t.right()) > 0 ? "right" : "left";
                    break;
                }
            }
        }
        if (side == steering_) return;
        if (!steering_.empty()) hud_.KeyUp(steering_);
        if (!side.empty()) hud_.KeyDown(w.scene(), side);
        steering_ = side;
    }

    void BackOff(TestWorld& w) {
        if (!steering_.empty()) hud_.KeyUp(steering_);
        steering_ = {};
        hud_.KeyUp("up");
        side_ = backOffs_ % 2 == 0 ? "left" : "right";
        hud_.KeyDown(w.scene(), "down");
        hud_.KeyDown(w.scene(), side_);
        backingOff_ = kBackOffSeconds;
        ++backOffs_;
    }
    void RideOn(TestWorld& w) {
        hud_.KeyUp("down");
        hud_.KeyUp(side_);
        hud_.KeyDown(w.scene(), "up");
        checkIn_ = kCheckSeconds;
        const SceneObject* vehicle = w.scene().FindWithTag("myCar");
        if (vehicle) lastAt_ = vehicle->transform().position();
    }

    HudInput& hud_;
    Vec3 lastAt_{0};
    bool seen_ = false;   // the first look only notes where the vehicle is
    std::string_view side_ = "left";
    std::string_view steering_;   // held to steer clear, or empty
    float checkIn_ = 0;
    float backingOff_ = 0;
    int backOffs_ = 0;
};

}  // namespace rm::bench
