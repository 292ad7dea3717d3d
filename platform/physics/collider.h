#pragma once
// Colliders: the shapes the physics world sees. A collider belongs to the
// nearest rigid body on its object or above it (the body's compound shape);
// one with no body above it is static. A trigger collider reports overlaps and
// stops nothing; flipping `trigger` takes effect at the next fixed step.
//
// Sizes are in the object's own units and follow its world scale. The mesh
// primitives have the game's standard sizes: "box" a unit cube, "sphere" a
// unit diameter, "capsule" and "cylinder" 2 tall and 1 across (along y),
// "plane" 10 x 10 on the xz plane facing up, "quad" 1 x 1 on the xy plane,
// "ramp" a unit wedge rising toward +z (low edge at z -0.5, high edge at +0.5).
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class RigidBody;
class BulletPhysics;
class MeshRenderer;
struct ColliderRecord;

// A collider's shape before the object's scale; what the world builds from.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Cylinder, Wedge };
    Kind kind = Kind::None;
    Vec3 size{1, 1, 1};     // box and wedge edges; cylinder: diameter, height, diameter
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, end to end
    int axis = 1;           // capsule and cylinder: 0 x, 1 y, 2 z
    Vec3 center{0, 0, 0};   // in the object's own space
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    Vec3 center{0, 0, 0};
    bool trigger = false;

    ~Collider() override;

    bool isTrigger() const { return trigger; }
    void SetTrigger(bool on) { trigger = on; }
    // The rigid body this collider moves with, or null for a static collider.
    RigidBody* attachedRigidBody() const;

    virtual ColliderShape shape() const = 0;

    void OnAttached() override;
    void OnDestroying() override;

protected:
    // The scene-file keys every collider shares.
    template <class T>
    static void DescribeCommon(TypeInfo<T>& t) {
        t.field("center", static_cast<Vec3 T::*>(&Collider::center))
            .field("trigger", static_cast<bool T::*>(&Collider::trigger));
    }

private:
    friend class BulletPhysics;
    BulletPhysics* world_ = nullptr;
    ColliderRecord* rec_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    ColliderShape shape() const override;
    static void Describe(TypeInfo<BoxCollider>& t);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderShape shape() const override;
    static void Describe(TypeInfo<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int axis = 1;  // 0 x, 1 y, 2 z
    ColliderShape shape() const override;
    static void Describe(TypeInfo<CapsuleCollider>& t);
};

// Takes its shape from the object's MeshRenderer primitive; with no renderer
// (or an unknown primitive) it has no shape and collides with nothing.
class MeshCollider : public Collider {
public:
    ColliderShape shape() const override;
    static void Describe(TypeInfo<MeshCollider>& t);

private:
    // The world asks every step: the renderer, once found, and the shape of
    // the last primitive name are kept (components stay until their object goes).
    mutable const MeshRenderer* renderer_ = nullptr;
    mutable std::string lastMesh_;
    mutable ColliderShape lastShape_;
};

// The shape of a MeshRenderer primitive by name; Kind::None for an unknown one.
ColliderShape PrimitiveShape(const std::string& mesh);

}  // namespace rm
