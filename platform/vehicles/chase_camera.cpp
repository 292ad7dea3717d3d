#include "platform/vehicles/chase_camera.h"

#include <cmath>

#include "platform/scene/scene_object.h"

namespace rm {

void ChaseCamera::LateFollow(float dt) {
    SceneObject* t = target.get();
    if (!t) return;
    Transform& me = transform();
    const Transform& tt = t->transform();
    Vec3 back = -tt.forward();
    back.y = 0;
    if (glm::length(back) < 1e-4f) back = Vec3(0, 0, -1);
    back = glm::normalize(back);
    const Vec3 want = tt.position() + back * distance + Vec3(0, height, 0);
    const float k = 1.0f - std::exp(-smooth * dt);
    me.SetPosition(me.position() + (want - me.position()) * k);
    me.LookAt(tt.position() + Vec3(0, 1, 0));
}

}  // namespace rm
