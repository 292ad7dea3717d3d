#pragma once
// A body the physics world moves. Its shape is the colliders on its object and
// below it. The kinematic flag can flip at any time: a kinematic body is held
// where its transform puts it (and pushes what it moves into), a dynamic one
// is moved by the world and written back to its transform after each step.
//
// The transform of a dynamic body holds the simulated pose, so every
// behaviour reads the same position in FixedUpdate, in contact handlers and
// in Update. What is drawn is smoothed between steps: see drawnPose().
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class BulletPhysics;
struct BodyRecord;

enum class Space { World, Local };

class RigidBody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;

    ~RigidBody() override;

    bool isKinematic() const { return kinematic_; }
    // Takes effect at once when the body is in the world; velocities restart at zero.
    void SetKinematic(bool on);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);
    float speed() const { return glm::length(velocity()); }

    // A force that acts for the next fixed step, along a world or local axis.
    // Several add up; one given on a frame that runs no step waits for the next.
    void AddForce(const Vec3& force, Space space = Space::World);
    // The same, at a world point: it also turns the body.
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint);
    void AddTorque(const Vec3& torque, Space space = Space::World);

    // A resting body sleeps until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();
    // In the physics world now (its object is on and it has a shape).
    bool inWorld() const;

    // The pose to draw: between the last two steps by how far the frame is
    // into the next one. A kinematic or resting body draws where it is.
    void drawnPose(Vec3& position, Quat& rotation) const;

    void OnAttached() override;
    void OnDestroying() override;

    static void Describe(TypeInfo<RigidBody>& t);

private:
    friend class BulletPhysics;
    BulletPhysics* world_ = nullptr;
    BodyRecord* rec_ = nullptr;
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 pendingForce_{0, 0, 0};
    Vec3 pendingTorque_{0, 0, 0};
    bool kinematic_ = false;
};

}  // namespace rm
