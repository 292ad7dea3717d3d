/*
 * Ties colliders to the physics world and describes their shapes to it. A collider registers when
 * attached and unregisters when destroyed, and in between shape() builds a fresh unscaled
 * description from the current fields, so an edited field shows at the next call. Mesh colliders
 * get theirs from the renderer's primitive name through PrimitiveShape.
 */
#include "platform/physics/collider.h"

#include "platform/physics/bullet_physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace rm {

Collider::~Collider() {
    // No exits are raised here: the derived part is already gone, so a handler would meet a
    // half-destroyed collider.
    if (world_) world_->Unregister(*this, false);
}

RigidBody* Collider::attachedRigidBody() const { return gameObject().GetComponentInParent<RigidBody>(); }

void Collider::OnAttached() {
    // Without a BulletPhysics in the engine the collider is simply not registered.
    if (auto* w = PhysicsOf(engine())) w->Register(*this);
}

void Collider::OnDestroying() {
    // Whoever shares a trigger with this collider sees it leave while it is still whole.
    if (world_) world_->Unregister(*this, true);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    s.center = center;
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    s.center = center;
    return s;
}

ColliderShape MeshCollider::shape() const {
    // A missing renderer is looked for again on each call, so one added later is still picked up.
    if (!renderer_) renderer_ = gameObject().GetComponent<MeshRenderer>();
    if (!renderer_) return {};
    // An unknown name leaves Kind::None and is therefore looked up again each time.
    if (renderer_->mesh != lastMesh_ || lastShape_.kind == ColliderShape::Kind::None) {
        lastMesh_ = renderer_->mesh;
        lastShape_ = PrimitiveShape(lastMesh_);
    }
    ColliderShape s = lastShape_;
    // Added to a copy, so the offset doesn't pile up in lastShape_: a plane with center y 1 ends
    // at 0.95.
    s.center += center;
    return s;
}

ColliderShape PrimitiveShape(const std::string& mesh) {
    using K = ColliderShape::Kind;
    // Box, sphere, capsule and ramp keep the default sizes; names must match exactly.
    ColliderShape s;
    if (mesh == "box" || mesh == "cube") {
        s.kind = K::Box;
    } else if (mesh == "sphere") {
        s.kind = K::Sphere;
    } else if (mesh == "capsule") {
        s.kind = K::Capsule;
    } else if (mesh == "cylinder") {
        s.kind = K::Cylinder;
        s.size = Vec3(1, 2, 1);
    } else if (mesh == "plane") {
        // A thin slab whose top face is the drawn plane.
        s.kind = K::Box;
        s.size = Vec3(10, 0.1f, 10);
        s.center = Vec3(0, -0.05f, 0);
    } else if (mesh == "quad") {
        s.kind = K::Box;
        s.size = Vec3(1, 1, 0.1f);
        // The slab runs from z 0 to 0.1, with one face on the quad's plane.
        s.center = Vec3(0, 0, 0.05f);
    } else if (mesh == "ramp") {
        s.kind = K::Wedge;
    }
    return s;
}

void BoxCollider::Describe(TypeInfo<BoxCollider>& t) {
    t.field("size", &BoxCollider::size);
    DescribeCommon(t);
}

void SphereCollider::Describe(TypeInfo<SphereCollider>& t) {
    t.field("radius", &SphereCollider::radius);
    DescribeCommon(t);
}

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("axis", &CapsuleCollider::axis);
    DescribeCommon(t);
}

void MeshCollider::Describe(TypeInfo<MeshCollider>& t) { DescribeCommon(t); }

}  // namespace rm
