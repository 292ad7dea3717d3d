#pragma once
// The physics world on Bullet. Each fixed step it takes the scene into the
// world (objects switched on or off, colliders added, triggers flipped,
// transforms moved by hand, kinematic flags), applies the step's forces,
// steps once, writes dynamic bodies back to their transforms and raises the
// trigger and collision events of the step.
//
// Only the running scene is simulated; a scene built in the background joins
// when it becomes the running one.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/engine.h"

namespace rm {

class Collider;
class RigidBody;
class SceneObject;
struct ColliderRecord;
struct BodyRecord;
struct SceneRecords;
class ContactTracker;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0.0f;
    SceneObject* object = nullptr;  // the collider's object
    RigidBody* body = nullptr;      // its rigid body, null for a static collider
};

class BulletPhysics : public PhysicsSystem {
public:
    explicit BulletPhysics(Engine& engine);
    ~BulletPhysics() override;

    void Step(float dt) override;
    // Step's two halves, for measuring them apart: the world moves, then the
    // step's trigger and collision events are raised.
    void Simulate(float dt);
    void RaiseContacts();
    void Interpolate(float alpha) override;
    void OnSceneUnloading(Scene& scene) override;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& g);

    // The first solid collider along the ray within maxDistance; triggers are
    // not hit, nor the ignored body, nor colliders on the ignored object or below it.
    bool Raycast(const Vec3& from, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 const RigidBody* ignore = nullptr, const SceneObject* ignoreTree = nullptr) const;

    // How far the frame is between the last step and the next, 0..1.
    float interpolation() const { return alpha_; }
    std::uint64_t stepCount() const { return steps_; }
    // Trigger and collision pairs touching after the last step that a
    // behaviour on either side may hear.
    std::size_t contactCount() const;

    // Components join and leave through these.
    void Register(Collider& c);
    void Register(RigidBody& b);
    void Unregister(Collider& c, bool raiseExits);
    void Unregister(RigidBody& b);

    // RigidBody's view of its Bullet body.
    Vec3 BodyVelocity(const BodyRecord& r) const;
    Vec3 BodyAngularVelocity(const BodyRecord& r) const;
    void SetBodyVelocity(BodyRecord& r, const Vec3& v);
    void SetBodyAngularVelocity(BodyRecord& r, const Vec3& w);
    void ApplyKinematic(BodyRecord& r);
    bool BodySleeping(const BodyRecord& r) const;
    void WakeBody(BodyRecord& r);
    bool BodyInWorld(const BodyRecord& r) const;
    void BodyDrawnPose(const BodyRecord& r, Vec3& p, Quat& q) const;

private:
    struct Bullet;
    SceneRecords* RecordsFor(Scene& s, bool create);
    void Sync(SceneRecords& s);
    void SyncCollider(SceneRecords& s, ColliderRecord& c);
    void SyncBody(SceneRecords& s, BodyRecord& b);
    void RebuildBody(SceneRecords& s, BodyRecord& b);
    void AddBody(BodyRecord& b);
    // Out of the world; sleeping bodies that rested on it or near it wake.
    void RemoveBody(BodyRecord& b, bool wakeOthers = true);
    // Out of the world until rebuilt from its colliders at the next sync.
    void Unbuild(BodyRecord& b);
    void RemoveOwnObject(ColliderRecord& c, bool wakeOthers = true);
    void PlaceAttachedTriggers(SceneRecords& s);
    void ApplyForces(BodyRecord& b);  // the step's pending force and torque
    void WriteBack(SceneRecords& s);
    void DropScene(SceneRecords& s);

    Engine& engine_;
    std::unique_ptr<Bullet> bt_;
    std::vector<std::unique_ptr<SceneRecords>> scenes_;
    std::unique_ptr<ContactTracker> contacts_;
    Vec3 gravity_{0, -9.81f, 0};
    std::uint32_t nextSerial_ = 1;
    std::uint64_t steps_ = 0;
    std::uint64_t stepsSeen_ = 0;  // steps already counted by Interpolate
    double accumulator_ = 0.0;     // mirrors the clock's, for the drawn poses
    float alpha_ = 1.0f;
};

// The world installed in the engine, if it is a BulletPhysics.
BulletPhysics* PhysicsOf(Engine& e);

}  // namespace rm
