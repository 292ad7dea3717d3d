/*
 * Implements the body component as a thin front for the physics world. It holds its own flag and
 * velocities, and passes changes on once world_ and rec_ are both set. Forces take another path:
 * they pile up in the pending fields here. Attaching registers the body, and both destruction
 * routes unregister it.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/bullet_physics.h"
#include "platform/scene/scene_object.h"

namespace rm {

RigidBody::~RigidBody() {
    if (world_) world_->Unregister(*this);
}

// An engine with no physics world gives null here; the body then stays unregistered and works from
// its own fields.
void RigidBody::OnAttached() {
    if (auto* w = PhysicsOf(engine())) w->Register(*this);
}

void RigidBody::OnDestroying() {
    if (world_) world_->Unregister(*this);
}

void RigidBody::SetKinematic(bool on) {
    kinematic_ = on;
    if (world_ && rec_) world_->ApplyKinematic(*rec_);
}

// The world's value wins while the body is in it; otherwise the stored one answers, so a velocity
// set early can still be read back.
Vec3 RigidBody::velocity() const { return world_ && rec_ && world_->BodyInWorld(*rec_) ? world_->BodyVelocity(*rec_) : velocity_; }

Vec3 RigidBody::angularVelocity() const {
    return world_ && rec_ && world_->BodyInWorld(*rec_) ? world_->BodyAngularVelocity(*rec_) : angularVelocity_;
}

void RigidBody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    if (world_ && rec_) world_->SetBodyVelocity(*rec_, v);
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (world_ && rec_) world_->SetBodyAngularVelocity(*rec_, w);
}

// A local force is turned by the rotation at the time of the call, so turning the body later does
// not redirect it.
void RigidBody::AddForce(const Vec3& f, Space space) {
    pendingForce_ += space == Space::World ? f : gameObject().transform().rotation() * f;
}

void RigidBody::AddForceAtPosition(const Vec3& f, const Vec3& worldPoint) {
    pendingForce_ += f;
    // Torque is lever arm cross force: pushing (0,10,0) at a point (1,0,0) from the position adds
    // (0,0,10).
    pendingTorque_ += glm::cross(worldPoint - gameObject().transform().position(), f);
}

void RigidBody::AddTorque(const Vec3& t, Space space) {
    pendingTorque_ += space == Space::World ? t : gameObject().transform().rotation() * t;
}

bool RigidBody::IsSleeping() const { return world_ && rec_ && world_->BodySleeping(*rec_); }

void RigidBody::WakeUp() {
    if (world_ && rec_) world_->WakeBody(*rec_);
}

bool RigidBody::inWorld() const { return world_ && rec_ && world_->BodyInWorld(*rec_); }

// With no record there are no steps to blend, so the transform's own pose is used.
void RigidBody::drawnPose(Vec3& p, Quat& q) const {
    if (world_ && rec_) {
        world_->BodyDrawnPose(*rec_, p, q);
        return;
    }
    p = gameObject().transform().position();
    q = gameObject().transform().rotation();
}

void RigidBody::Describe(TypeInfo<RigidBody>& t) {
    t.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::kinematic_)
        .field("velocity", &RigidBody::velocity_)
        .field("angularVelocity", &RigidBody::angularVelocity_);
}

}  // namespace rm
