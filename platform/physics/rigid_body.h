#pragma once
// A body the physics world moves. The kinematic flag can flip at any time.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

enum class Space { World, Local };

class RigidBody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;

    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);

    Vec3 velocity() const { return velocity_; }
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vec3& w);
    // A force that acts for one fixed step, along a world or local axis.
    void AddForce(const Vec3& force, Space space = Space::World);

    static void Describe(TypeInfo<RigidBody>& t);

    // For the physics world.
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 pendingForce_{0, 0, 0};
    bool kinematic_ = false;
};

}  // namespace rm
