#include "platform/physics/rigid_body.h"

#include "platform/scene/scene_object.h"

namespace rm {

void RigidBody::SetKinematic(bool on) { kinematic_ = on; }
void RigidBody::SetVelocity(const Vec3& v) { velocity_ = v; }
void RigidBody::SetAngularVelocity(const Vec3& w) { angularVelocity_ = w; }
void RigidBody::AddForce(const Vec3& f, Space space) {
    pendingForce_ += space == Space::World ? f : gameObject().transform().rotation() * f;
}

void RigidBody::Describe(TypeInfo<RigidBody>& t) {
    t.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::kinematic_);
}

}  // namespace rm
