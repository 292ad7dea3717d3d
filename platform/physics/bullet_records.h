#pragma once
// What the physics world keeps per collider and per body. Private to
// platform/physics; nothing outside it includes Bullet.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace rm {

class Scene;
class RigidBody;
struct BodyRecord;

// Collision groups: static solids meet only moving bodies; triggers meet
// dynamic and kinematic bodies (so a kinematic body still enters a trigger).
enum CollisionGroup : int {
    kGroupStatic = 1 << 6,
    kGroupDynamic = 1 << 7,
    kGroupKinematic = 1 << 8,
    kGroupTrigger = 1 << 9,
};

// A Bullet object's user index says which record its user pointer is.
enum RecordKind : int { kColliderRecord = 1, kBodyRecord = 2 };

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint32_t serial = 0;       // stable order of contact events
    std::size_t index = 0;          // in its scene's list
    BodyRecord* owner = nullptr;    // the body it moves with
    bool ownerKnown = false;
    std::uint64_t ownerEpoch = 0;

    // What is in the world now.
    bool wanted = false;
    ColliderShape applied;
    Vec3 appliedScale{1, 1, 1};
    bool appliedTrigger = false;
    std::uint64_t seenVersion = ~0ull;

    // A static collider or any trigger has a collision object of its own; a
    // body's solid collider is part of the body's shape.
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();  // the shape's centre on its object
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    int group = 0;
    btTransform localToBody = btTransform::getIdentity();  // attached trigger

    // Whether a behaviour on its object or its body's object may hear its
    // contacts, as of listenEpoch; pairs nobody hears are not tracked.
    bool listens = false;
    std::uint64_t listenEpoch = 0;
};

struct BodyRecord {
    RigidBody* body = nullptr;
    std::uint32_t serial = 0;
    std::size_t index = 0;

    // What the body collides as: its one centred collider's own shape, else
    // the compound of all its solid colliders (held here).
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> solids;    // its solid colliders, in order
    std::vector<ColliderRecord*> attached;  // every collider it carries
    std::unique_ptr<btRigidBody> rb;
    bool inWorld = false;
    bool dirty = true;

    bool appliedKinematic = false;
    float appliedMass = -1.0f;
    float appliedDrag = -1.0f;
    float appliedAngularDrag = -1.0f;
    bool appliedGravity = true;
    std::uint64_t seenVersion = ~0ull;
    // The body's velocities as last handed to its component: a different
    // value there was written from outside (a scene file, the runner).
    Vec3 syncedVelocity{0, 0, 0}, syncedAngularVelocity{0, 0, 0};

    Vec3 prevPosition{0, 0, 0}, position{0, 0, 0};
    Quat prevRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};

    // Whether any of its colliders' contacts may be heard, as of listenEpoch.
    bool listens = false;
    std::uint64_t listenEpoch = 0;
};

struct SceneRecords {
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::uint64_t epoch = 1;  // bumped when bodies come or go: owners are looked up again
    // Triggers riding on a body, placed with it before each step; the list is
    // made again after any collider object comes or goes.
    std::vector<ColliderRecord*> carried;
    bool carriedDirty = true;
};

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// A Bullet shape for a collider shape at a world scale (centre not applied);
// null when the scale or size leaves nothing to collide with.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& s, const Vec3& scale);

}  // namespace rm
