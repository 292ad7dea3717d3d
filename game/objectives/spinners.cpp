/*
 * Turns objects by a rate times the frame's delta time, so the speed does not depend on frame
 * rate.
 */
#include "game/objectives/spinners.h"

#include "platform/scene/scene_object.h"

namespace rm {

void FixedSpinner::Update() { transform().Rotate(rate_ * deltaTime()); }

void Rotator::Start() { target = gameObject().ref(); }

void Rotator::Update() {
    if (SceneObject* t = target.get()) t->transform().Rotate(dir * speed * deltaTime());
}

}  // namespace rm
