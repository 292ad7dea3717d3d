#pragma once
// A player who keeps riding for as long as the benchmark runs: the throttle
// held through the on-screen buttons, and when the vehicle stands still
// (a wall, a parked car, a fade between stages) it backs off with the wheels
// turned, a different way each time, and rides on. It steers by the HUD only,
// as a player's thumbs do, and knows nothing of any level's streets, so the
// levels can change under it. It runs between frames, never inside a
// measured one.
#include <string_view>

#include "bench/game/gameplay_levels.h"
#include "platform/core/math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace rm::bench {

class StayInPlayRider {
public:
    // Looked at this often; moving less than this far in between is standing still.
    static constexpr float kCheckSeconds = 1.0f;
    static constexpr float kStandingMetres = 1.0f;
    static constexpr float kBackOffSeconds = 1.2f;

    explicit StayInPlayRider(HudInput& hud) : hud_(hud) {}

    // Once before each frame of `dt` seconds.
    void Steer(TestWorld& w, float dt) {
        if (backingOff_ > 0) {
            backingOff_ -= dt;
            if (backingOff_ <= 0) RideOn(w);
            return;
        }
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
    void BackOff(TestWorld& w) {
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
    float checkIn_ = 0;
    float backingOff_ = 0;
    int backOffs_ = 0;
};

}  // namespace rm::bench
