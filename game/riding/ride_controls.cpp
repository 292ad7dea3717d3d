/*
 * Ramps each control's press level up or down every frame and writes it to the one motorbike
 * controller that all the controls share, in the field its role selects. Steering is centred
 * jointly: a control looks up "Left" and "Right" by object name and reads both levels. A dropped
 * touch only starts the ramp down, while switching a control off clears its output at once.
 */
#include "game/riding/ride_controls.h"

#include <algorithm>

#include "game/state/game_manager.h"
#include "platform/hud/button.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicles/motorbike_controller.h"

namespace rm {
namespace {

// The boost button shows only once the bike is really going.
constexpr float kBoostShowsAbove = 35.0f;
constexpr float kBoostEngagesAbove = 0.3f;
// The gap between this and the release level below means a fading control stops writing at 0.2,
// but the steering keeps its last value until both sides are under 0.1.
constexpr float kSteerWritesAbove = 0.2f;
constexpr float kSteerReleasedBelow = 0.1f;

// Real levels lie in 0..1, so -1 marks a missing object or component.
float InputOf(const SceneObject* o) {
    const auto* c = o ? o->GetComponent<Controller_bike_kuv>() : nullptr;
    return c ? c->input : -1.0f;
}

}  // namespace

// Matches the exact object name on each call, so renaming the object changes what the control
// drives; any other name drives nothing.
Controller_bike_kuv::Role Controller_bike_kuv::role() const {
    const std::string& n = gameObject().name();
    if (n == "Forward") return Role::Forward;
    if (n == "Shift") return Role::Shift;
    if (n == "Backward") return Role::Backward;
    if (n == "Left") return Role::Left;
    if (n == "Right") return Role::Right;
    return Role::None;
}

bool Controller_bike_kuv::Touchable() const {
    // A control with no button of its own is driven by calls and is never hidden from them.
    const Button* b = gameObject().GetComponent<Button>();
    return !b || b->shown();
}

// The level itself is not cleared: the next Updates fade it, from 1 to 0 in 0.2 seconds at the
// default sensitivity of 5.
void Controller_bike_kuv::LetGo() {
    pressing_ = false;
    by_.Clear();
    if (Button* b = gameObject().GetComponent<Button>()) b->Drop();
}

void Controller_bike_kuv::OnEnabledChanged() {
    if (!enabled()) OnActiveChanged(false);
}

void Controller_bike_kuv::OnActiveChanged(bool active) {
    if (active) return;
    // Switched off, this control no longer runs its frame: what it wrote goes back at once.
    LetGo();
    // No later frame would fade this level, and the steering release reads it from other controls
    // too.
    input = 0.0f;
    SceneObject* p = PLAYER.get();
    MotorbikeController* bike = p ? p->GetComponent<MotorbikeController>() : nullptr;
    if (!bike) return;
    switch (role()) {
        case Role::Forward: bike->forwardThrottle = 0.0f; break;
        case Role::Shift: bike->boost = false; break;
        case Role::Backward: bike->reverseThrottle = 0.0f; break;
        case Role::Left:
        // If the opposite side is still held, its next Update writes the steering again.
        case Role::Right: bike->steering = 0.0f; break;
        case Role::None: break;
    }
}

// Hiding by scale leaves the object active, so the boost control keeps running its frame and can
// let go of its press.
void Controller_bike_kuv::ShowBoost(const MotorbikeController* bike) {
    SceneObject* s = shift.get();
    if (!s || !bike) return;
    const GameManager& g = GameManager::Instance();
    const bool show = bike->speed() > kBoostShowsAbove && !g.gamewin && !g.gameover && !g.pause;
    s->transform().SetLocalScale(Vec3(show ? 1.0f : 0.0f));
}

void Controller_bike_kuv::ReleaseSteering(MotorbikeController& bike) {
    const float left = InputOf(Find("Left"));
    const float right = InputOf(Find("Right"));
    if (left < 0 || right < 0) return;   // a steering control is missing: leave the steering be
    if (left < kSteerReleasedBelow && right < kSteerReleasedBelow) bike.steering = 0.0f;
}

void Controller_bike_kuv::Update() {
    // Checked before the ramp, so a dropped press already fades in this frame.
    if (pressing_ && (by_.Lost() || !Touchable())) LetGo();
    const float dt = deltaTime();
    // With a frame of 0.02 s and sensitivity 5 the level moves 0.1, so a full press takes ten
    // frames.
    input = std::clamp(input + (pressing_ ? dt : -dt) * sensitivity, 0.0f, 1.0f);

    SceneObject* p = PLAYER.get();
    MotorbikeController* bike = p ? p->GetComponent<MotorbikeController>() : nullptr;
    const Role r = role();
    if (bike && r == Role::Forward) bike->forwardThrottle = input;
    ShowBoost(bike);
    if (!bike) return;
    switch (r) {
        case Role::Shift: bike->boost = input > kBoostEngagesAbove; break;
        case Role::Backward:
            // Braking also cancels the forward throttle; at level 0 only the reverse throttle is
            // reset, leaving the forward one alone.
            if (input > 0) {
                bike->forwardThrottle = 0.0f;
                bike->reverseThrottle = -input;
            } else {
                bike->reverseThrottle = 0.0f;
            }
            break;
        case Role::Left:
            // At or below the threshold nothing is written, so an idle side does not overwrite the
            // one in use.
            if (input > kSteerWritesAbove) bike->steering = -input;
            break;
        case Role::Right:
            if (input > kSteerWritesAbove) bike->steering = input;
            break;
        default: break;
    }
    // Runs for every role, not just the steering ones, and after the writes above.
    ReleaseSteering(*bike);
}

void Controller_bike_kuv::Describe(TypeInfo<Controller_bike_kuv>& t) {
    t.field("PLAYER", &Controller_bike_kuv::PLAYER)
        .field("shift", &Controller_bike_kuv::shift)
        .field("input", &Controller_bike_kuv::input)
        .field("sensitivity", &Controller_bike_kuv::sensitivity)
        .field("pressing", &Controller_bike_kuv::pressing_)
        .op("press", &Controller_bike_kuv::press)
        .op("release", &Controller_bike_kuv::release);
}

}  // namespace rm
