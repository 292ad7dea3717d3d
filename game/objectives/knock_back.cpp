#include "game/objectives/knock_back.h"

#include "game/objectives/objective_steps.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"

namespace rm {
namespace {

constexpr float kSidePush = 40000.0f;
constexpr float kBoostPush = 800000.0f;
constexpr float kSlowScale = 0.1f;
constexpr float kSlowGameSeconds = 0.35f;
// Level 1 levels the vehicle when slow motion ends.
constexpr int kLevelOnResume = 1;

struct YawWindow {
    float from, to;
};
constexpr YawWindow kBoostWindows[] = {{350, 360}, {0, 10}, {80, 100}, {170, 190}, {260, 280}};

}  // namespace

bool AlignedForBoost(float yaw) {
    for (const YawWindow& w : kBoostWindows)
        if (yaw >= w.from && yaw <= w.to) return true;
    return false;
}

void force::OnCollisionEnter(const Contact& c) {
    if (!objective_steps::Tagged(c, "force")) return;
    if (auto* rb = gameObject().GetComponent<RigidBody>()) rb->AddForce(transform().right() * kSidePush);
}

void force::OnTriggerEnter(const Contact& c) {
    if (objective_steps::Tagged(c, "force")) {
        if (!AlignedForBoost(transform().eulerAngles().y)) return;
        if (auto* rb = gameObject().GetComponent<RigidBody>()) rb->AddForce(transform().forward() * kBoostPush);
    } else if (objective_steps::Tagged(c, "slow")) {
        engine().SetTimeScale(kSlowScale);
        Invoke("wait", kSlowGameSeconds);
    }
}

void force::wait() {
    engine().SetTimeScale(1.0f);
    if (GameManager::Instance().i_CurrentLevel != kLevelOnResume) return;
    // The yaw is the quaternion's y component taken as degrees: near 0 for any
    // heading, which squares the vehicle up on the level's road.
    transform().SetLocalEulerAngles(Vec3(0, transform().localRotation().y, 0));
}

}  // namespace rm
