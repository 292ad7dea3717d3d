/*
 * Places a camera from the pose its target is drawn at, in two ways. ChaseCamera eases toward a
 * point behind and above the target and then aims at a spot over its origin; CameraConfig measures
 * where the camera stands on its first update and circles the target from there. Both take the
 * target's position from DrawnPosition, which asks a RigidBody for its drawn pose and otherwise
 * uses the transform. With no target found, either one leaves the camera where it is.
 */
#include "platform/vehicles/chase_camera.h"

#include <cmath>

#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace rm {

Vec3 DrawnPosition(const SceneObject& o) {
    if (const auto* rb = o.GetComponent<RigidBody>()) {
        Vec3 p;
        Quat q;
        rb->drawnPose(p, q);
        return p;
    }
    return o.transform().position();
}

Quat DrawnRotation(const SceneObject& o) {
    if (const auto* rb = o.GetComponent<RigidBody>()) {
        Vec3 p;
        Quat q;
        rb->drawnPose(p, q);
        return q;
    }
    return o.transform().rotation();
}

void ChaseCamera::LateFollow(float dt) {
    SceneObject* t = target.get();
    if (!t) return;
    Transform& me = transform();
    const Vec3 at = DrawnPosition(*t);
    Vec3 back = -(DrawnRotation(*t) * kForward);
    back.y = 0;
    // A target facing straight up or down has no heading left once y is dropped, and normalizing a
    // zero vector would give NaN.
    if (glm::length(back) < 1e-4f) back = Vec3(0, 0, -1);
    back = glm::normalize(back);
    const Vec3 want = at + (back * distance + Vec3(0, height, 0)) * reach;
    // The exponential keeps the easing independent of frame rate: with smooth 5 and dt 1/60 it
    // closes about 8% of the gap, and for a still target two half steps close as much as one whole
    // step.
    const float k = 1.0f - std::exp(-smooth * dt);
    me.SetPosition(me.position() + (want - me.position()) * k);
    me.LookAt(at + Vec3(0, lookHeight, 0));
}

void ChaseCamera::Describe(TypeInfo<ChaseCamera>& t) {
    t.field("target", &ChaseCamera::target)
        .field("height", &ChaseCamera::height)
        .field("distance", &ChaseCamera::distance)
        .field("reach", &ChaseCamera::reach)
        .field("smooth", &ChaseCamera::smooth)
        .field("lookHeight", &ChaseCamera::lookHeight)
        .op("ClearTarget", &ChaseCamera::ClearTarget);
}

SceneObject* CameraConfig::Pivot() const {
    if (SceneObject* t = target.get()) return t;
    if (const auto* chase = gameObject().GetComponent<ChaseCamera>())
        if (SceneObject* t = chase->target.get()) return t;
    return gameObject().scene().FindWithTag("myCar");
}

void CameraConfig::Update() {
    const SceneObject* pivot = Pivot();
    if (!pivot) return;
    Transform& me = transform();
    const Vec3 centre = DrawnPosition(*pivot);
    if (!orbiting_) {
        const Vec3 off = me.position() - centre;
        radius_ = std::sqrt(off.x * off.x + off.z * off.z);
        rise_ = off.y;
        if (radius_ < 0.5f) {
            radius_ = distance;
            rise_ = height;
        }
        // Measured from +z toward +x to match the sin and cos below, so the orbit starts on the
        // side where the camera already is.
        angle_ = radius_ > 0 ? glm::degrees(std::atan2(off.x, off.z)) : 0.0f;
        orbiting_ = true;
    }
    angle_ = std::fmod(angle_ + orbitSpeed * deltaTime(), 360.0f);
    const float a = glm::radians(angle_);
    me.SetPosition(centre + Vec3(std::sin(a) * radius_, rise_, std::cos(a) * radius_));
    me.LookAt(centre);
}

void CameraConfig::Describe(TypeInfo<CameraConfig>& t) {
    t.field("target", &CameraConfig::target)
        .field("orbitSpeed", &CameraConfig::orbitSpeed)
        .field("distance", &CameraConfig::distance)
        .field("height", &CameraConfig::height);
}

}  // namespace rm
