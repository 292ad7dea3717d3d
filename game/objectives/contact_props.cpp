#include "game/objectives/contact_props.h"

#include "game/objectives/objective_steps.h"

namespace rm {
namespace {

constexpr Vec3 kJumpSpin{0, 20, 0};
constexpr Vec3 kOpen{0, 90, 0};
constexpr Vec3 kShut{0, 0, 0};
// Yaws read back from a rotation carry float noise: a gate set to 90 reads
// as 90 and stays.
constexpr float kYawNoise = 1e-3f;

}  // namespace

void newhadel::OnCollisionEnter(const Contact& c) {
    if (!objective_steps::Tagged(c, "jump")) return;
    if (auto* rb = gameObject().GetComponent<RigidBody>()) rb->SetAngularVelocity(kJumpSpin);
}

void collisionmove::Push(const Contact& c) {
    Transform& t = transform();
    const auto yaw = [&t] { return t.eulerAngles().y; };
    if (objective_steps::Tagged(c, "move")) {
        if (yaw() > 90.0f + kYawNoise) t.SetLocalEulerAngles(kOpen);
        if (yaw() < 90.0f - kYawNoise) t.SetLocalEulerAngles(kShut);
    } else if (objective_steps::Tagged(c, "win")) {
        if (yaw() < 90.0f - kYawNoise) t.SetLocalEulerAngles(kOpen);
        else if (yaw() > 120.0f) t.SetLocalEulerAngles(kShut);
    }
}

}  // namespace rm
