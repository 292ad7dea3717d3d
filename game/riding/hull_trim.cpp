#include "game/riding/hull_trim.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

// Closer to level than this (degrees) the hull is set level: no endless creep,
// and the body under it stops being rebuilt.
constexpr float kLevelWithin = 0.2f;

}  // namespace

void HullTrim::Update() {
    const Quat q = glm::normalize(transform().localRotation());
    tilt = glm::degrees(2.0f * std::acos(std::min(std::abs(q.w), 1.0f)));
    if (tilt == 0.0f || engine().tweens().IsTweening(gameObject(), TweenKind::Rotate)) return;
    if (tilt < kLevelWithin) {
        transform().SetLocalRotation(Quat(1, 0, 0, 0));
        return;
    }
    const float k = 1.0f - std::exp(-rate * deltaTime());
    transform().SetLocalRotation(glm::slerp(q, Quat(1, 0, 0, 0), k));
}

}  // namespace rm
