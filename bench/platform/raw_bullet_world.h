/*
 * Collision shapes, static objects and rigid bodies are built through small factory calls and
 * owned by one world object. A caller makes a shape, passes the returned pointer to any number of
 * placements, and then alternates forces on the returned bodies with calls to Step. Shapes and
 * objects stay in two vectors until the world is destroyed, so the raw pointers handed out last
 * exactly that long and must not be deleted.
 */
#pragma once
// The level world of the physics benchmarks built straight on Bullet, with
// the same shapes, masses, groups and sleep settings the game's physics layer
// gives it: the baseline that layer is measured against.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace rm::bench {

class RawBulletWorld {
public:
    // Same numbers as the game's collision groups.
    static constexpr int kStatic = 1 << 6, kDynamic = 1 << 7, kKinematic = 1 << 8, kTrigger = 1 << 9;

    RawBulletWorld() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounding boxes of active objects only, so sleeping bodies and
        // plain statics cost nothing here.
        world_.setForceUpdateAllAabbs(false);
    }
    // objects_ is freed before world_, so everything must leave the world first or Bullet's own
    // teardown would walk freed objects.
    ~RawBulletWorld() {
        for (auto& o : objects_) {
            if (auto* rb = btRigidBody::upcast(o.get())) {
                world_.removeRigidBody(rb);
            } else {
                world_.removeCollisionObject(o.get());
            }
        }
    }

    btCollisionShape* Box(const btVector3& half) {
        auto box = std::make_unique<btBoxShape>(half);
        // A box keeps its margin inside its half extents, so the thinnest one caps it: 0.05 still
        // gives 0.04, but 0.02 gives 0.02.
        box->setMargin(std::min(0.04f, std::min({half.x(), half.y(), half.z()})));
        return Keep(std::move(box));
    }
    btCollisionShape* Sphere(float r) { return Keep(std::make_unique<btSphereShape>(r)); }
    // Six points: the top edge exists only at +z, so the slope climbs from -z to +z.
    btCollisionShape* Wedge(const btVector3& h) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (float x : {-h.x(), h.x()}) {
            hull->addPoint(btVector3(x, -h.y(), -h.z()), false);
            hull->addPoint(btVector3(x, -h.y(), h.z()), false);
            hull->addPoint(btVector3(x, h.y(), h.z()), false);
        }
        // The points were added with bounds updates off, so the box is worked out once here;
        // without it the hull would keep stale bounds.
        hull->recalcLocalAabb();
        hull->setMargin(std::min(0.04f, std::min({h.x(), h.y(), h.z()}) * 0.5f));
        return Keep(std::move(hull));
    }

    void Static(btCollisionShape* shape, const btTransform& pose, bool trigger = false) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // Bullet skips a pair when both sides are inactive; a trigger kept active is still tested
        // against a body asleep inside it.
        o->forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        // The pose must be set before adding, which computes the bounding box that a sleeping
        // static then keeps.
        o->setWorldTransform(pose);
        world_.addCollisionObject(o.get(), trigger ? kTrigger : kStatic,
                                  trigger ? kDynamic | kKinematic : kDynamic);
        objects_.push_back(std::move(o));
    }
    btRigidBody* Dynamic(btCollisionShape* shape, const btTransform& pose, float mass) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        auto rb = std::make_unique<btRigidBody>(info);
        // Bullet scales spin by (1 - damping)^dt, so one second leaves exp(-0.05), about 95%,
        // whatever the step length.
        rb->setDamping(0.0f, 1.0f - std::exp(-0.05f));
        btRigidBody* raw = rb.get();
        world_.addRigidBody(raw, kDynamic, kStatic | kDynamic | kKinematic | kTrigger);
        objects_.push_back(std::move(rb));
        return raw;
    }
    // Zero substeps makes Bullet simulate exactly dt once, with no time carried over to the next
    // call.
    void Step(float dt) { world_.stepSimulation(dt, 0, dt); }
    int awakeBodies() const {
        int n = 0;
        // upcast gives null for statics and triggers, so the always-active triggers are not
        // counted.
        for (const auto& o : objects_) n += btRigidBody::upcast(o.get()) && o->isActive();
        return n;
    }

private:
    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> s) {
        shapes_.push_back(std::move(s));
        return shapes_.back().get();
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    // Declared after the parts it points to, so it is built last of them and destroyed before
    // them.
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

}  // namespace rm::bench
