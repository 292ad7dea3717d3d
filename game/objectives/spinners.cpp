#include "game/objectives/spinners.h"

#include "platform/scene/scene_object.h"

namespace rm {
namespace {

struct SpinRate {
    Vec3 degreesPerSecond;
};
constexpr SpinRate kRotateScript{{0, 0, 90 * 2}};
constexpr SpinRate kStopRotation{{0, 180, 0}};
constexpr SpinRate kTyreRotation{{180, 0, 0}};

}  // namespace

void FixedSpinner::Update() { transform().Rotate(rate_ * deltaTime()); }

RotateScript::RotateScript() : FixedSpinner(kRotateScript.degreesPerSecond) {}
StopRotation::StopRotation() : FixedSpinner(kStopRotation.degreesPerSecond) {}
TyreRotation::TyreRotation() : FixedSpinner(kTyreRotation.degreesPerSecond) {}

void Rotator::Start() { target = gameObject().ref(); }

void Rotator::Update() {
    if (SceneObject* t = target.get()) t->transform().Rotate(dir * speed * deltaTime());
}

}  // namespace rm
