#include "platform/physics/bullet_physics.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_memory.h"
#include "platform/physics/bullet_records.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

constexpr int kDynamicMask = kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupTrigger;
constexpr int kKinematicMask = kGroupDynamic | kGroupTrigger;
constexpr int kStaticMask = kGroupDynamic;
constexpr int kTriggerMask = kGroupDynamic | kGroupKinematic;

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f))); }
bool Near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f; }
bool IsIdentity(const btTransform& t) {
    return Near(FromBt(t.getOrigin()), Vec3(0)) && Near(FromBt(t.getRotation()), Quat(1, 0, 0, 0));
}

// Bullet's damping takes off a fraction per second; drag is a rate per second.
float Damping(float perSecond) { return 1.0f - std::exp(-std::max(perSecond, 0.0f)); }

template <class R>
void SwapRemove(std::vector<std::unique_ptr<R>>& list, R* rec) {
    const std::size_t i = rec->index;
    if (i >= list.size() || list[i].get() != rec) return;
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

// How close a sleeping body must be to a thing that goes or moves to be woken:
// resting contact sits within Bullet's margins.
constexpr float kWakeReach = 0.1f;

void WakeIn(const btDbvtNode* n, const btDbvtVolume& box, const btCollisionObject* self) {
    if (!n || !Intersect(n->volume, box)) return;
    if (n->isinternal()) {
        WakeIn(n->childs[0], box, self);
        WakeIn(n->childs[1], box, self);
        return;
    }
    auto* o = static_cast<btCollisionObject*>(static_cast<const btDbvtProxy*>(n->data)->m_clientObject);
    btRigidBody* rb = btRigidBody::upcast(o);
    if (o != self && rb && !rb->isStaticOrKinematicObject() && !rb->isActive()) rb->activate(true);
}

// Bullet lets a sleeping body sleep on when what holds it up goes away or
// moves; the bridge that gives way must drop the van parked on it.
void WakeAround(btDbvtBroadphase& broadphase, const btCollisionObject& o) {
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    const btVector3 reach(kWakeReach, kWakeReach, kWakeReach);
    const btDbvtVolume box = btDbvtVolume::FromMM(proxy->m_aabbMin - reach, proxy->m_aabbMax + reach);
    WakeIn(broadphase.m_sets[0].m_root, box, &o);
    WakeIn(broadphase.m_sets[1].m_root, box, &o);
}

void Prefetch(const Component& c) {
    __builtin_prefetch(&c);
    __builtin_prefetch(&c.gameObject());
}

// Before main, so no Bullet object is ever made on the default allocator.
const bool kBlockPool = (UseBulletBlockPool(), true);

}  // namespace

// Bullet's own list of moving bodies: the step's write-back walks it and
// looks no further at a body that sleeps.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    const btAlignedObjectArray<btRigidBody*>& movingBodies() const { return m_nonStaticRigidBodies; }
};

struct BulletPhysics::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereShape placeholder{0.05f};  // stands in for a body with no solid collider
};

BulletPhysics* PhysicsOf(Engine& e) { return dynamic_cast<BulletPhysics*>(e.physics()); }

BulletPhysics::BulletPhysics(Engine& engine)
    : engine_(engine), bt_(std::make_unique<Bullet>()), contacts_(std::make_unique<ContactTracker>()) {
    bt_->world.setGravity(ToBt(gravity_));
    // Resting and static things keep their bounds; what moves by hand is updated as it moves.
    bt_->world.setForceUpdateAllAabbs(false);
}

BulletPhysics::~BulletPhysics() {
    contacts_->Clear();
    for (auto& s : scenes_) DropScene(*s);
    scenes_.clear();
}

void BulletPhysics::SetGravity(const Vec3& g) {
    gravity_ = g;
    bt_->world.setGravity(ToBt(g));
    for (auto& s : scenes_)
        for (auto& b : s->bodies) b->appliedGravity = !b->appliedGravity;  // re-applied at the next step
}

std::size_t BulletPhysics::contactCount() const { return contacts_->size(); }

SceneRecords* BulletPhysics::RecordsFor(Scene& scene, bool create) {
    for (auto& s : scenes_)
        if (s->scene == &scene) return s.get();
    if (!create) return nullptr;
    scenes_.push_back(std::make_unique<SceneRecords>());
    scenes_.back()->scene = &scene;
    scenes_.back()->colliders.reserve(64);
    scenes_.back()->bodies.reserve(32);
    return scenes_.back().get();
}

// ---- joining and leaving ----

void BulletPhysics::Register(Collider& c) {
    if (c.rec_) return;
    SceneRecords* s = RecordsFor(c.gameObject().scene(), true);
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->serial = nextSerial_++;
    rec->index = s->colliders.size();
    c.world_ = this;
    c.rec_ = rec.get();
    s->colliders.push_back(std::move(rec));
}

void BulletPhysics::Register(RigidBody& b) {
    if (b.rec_) return;
    SceneRecords* s = RecordsFor(b.gameObject().scene(), true);
    auto rec = std::make_unique<BodyRecord>();
    rec->body = &b;
    rec->serial = nextSerial_++;
    rec->index = s->bodies.size();
    b.world_ = this;
    b.rec_ = rec.get();
    s->bodies.push_back(std::move(rec));
    ++s->epoch;
}

void BulletPhysics::Unregister(Collider& c, bool raiseExits) {
    ColliderRecord* rec = c.rec_;
    if (!rec) return;
    SceneRecords* s = RecordsFor(c.gameObject().scene(), false);
    contacts_->Forget(*rec, raiseExits);
    if (BodyRecord* owner = rec->owner) {
        // Its shape is part of the body's: out of the world first.
        Unbuild(*owner);
        std::replace(owner->solids.begin(), owner->solids.end(), rec, static_cast<ColliderRecord*>(nullptr));
        owner->attached.erase(std::remove(owner->attached.begin(), owner->attached.end(), rec), owner->attached.end());
    }
    RemoveOwnObject(*rec);
    c.world_ = nullptr;
    c.rec_ = nullptr;
    if (s) {
        SwapRemove(s->colliders, rec);
        s->carriedDirty = true;
    }
}

void BulletPhysics::Unregister(RigidBody& b) {
    BodyRecord* rec = b.rec_;
    if (!rec) return;
    SceneRecords* s = RecordsFor(b.gameObject().scene(), false);
    RemoveBody(*rec);
    if (s) {
        for (auto& c : s->colliders) {
            if (c->owner != rec) continue;
            c->owner = nullptr;
            c->ownerKnown = false;
            c->wanted = false;  // rebuilt as whatever it is now at the next step
            RemoveOwnObject(*c);
        }
        ++s->epoch;
        s->carriedDirty = true;
    }
    b.world_ = nullptr;
    b.rec_ = nullptr;
    if (s) SwapRemove(s->bodies, rec);
}

void BulletPhysics::OnSceneUnloading(Scene& scene) {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i]->scene != &scene) continue;
        contacts_->Clear();
        DropScene(*scenes_[i]);
        scenes_.erase(scenes_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void BulletPhysics::DropScene(SceneRecords& s) {
    // Everything goes together: nothing is left to wake.
    for (auto& b : s.bodies) {
        RemoveBody(*b, false);
        b->body->world_ = nullptr;
        b->body->rec_ = nullptr;
    }
    for (auto& c : s.colliders) {
        RemoveOwnObject(*c, false);
        c->collider->world_ = nullptr;
        c->collider->rec_ = nullptr;
    }
    s.bodies.clear();
    s.colliders.clear();
    s.carried.clear();
}

// ---- the step ----

void BulletPhysics::Step(float dt) {
    Simulate(dt);
    RaiseContacts();
}

void BulletPhysics::Simulate(float dt) {
    Scene* scene = engine_.scene();
    SceneRecords* s = scene ? RecordsFor(*scene, false) : nullptr;
    if (s) {
        Sync(*s);
        PlaceAttachedTriggers(*s);
    }
    if (dt > 0) bt_->world.stepSimulation(dt, 0, dt);
    ++steps_;
    if (s) WriteBack(*s);
}

void BulletPhysics::RaiseContacts() {
    Scene* scene = engine_.scene();
    if (scene && RecordsFor(*scene, false)) contacts_->Update(bt_->dispatcher);
}

void BulletPhysics::Interpolate(float /*alpha*/) {
    // The frame loop does not hand over its accumulator; keep a mirror of it,
    // dropping time the same way the clock does when a frame runs out of steps.
    const GameClock& clock = engine_.clock();
    const float step = clock.fixedStep();
    accumulator_ += clock.deltaTime();
    accumulator_ -= static_cast<double>(steps_ - stepsSeen_) * step;
    stepsSeen_ = steps_;
    if (accumulator_ < 0 || accumulator_ >= step) accumulator_ = 0;
    alpha_ = static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0));
}

void BulletPhysics::Sync(SceneRecords& s) {
    // Every collider and body is looked at each step (their fields may have
    // been written by anyone), and the looking is mostly waiting on memory:
    // the records, components and objects a few places ahead are fetched early.
    const std::size_t nc = s.colliders.size();
    for (std::size_t i = 0; i < nc; ++i) {
        if (i + 8 < nc) __builtin_prefetch(s.colliders[i + 8].get());
        if (i + 4 < nc) Prefetch(*s.colliders[i + 4]->collider);
        SyncCollider(s, *s.colliders[i]);
    }
    const std::size_t nb = s.bodies.size();
    for (std::size_t i = 0; i < nb; ++i) {
        if (i + 8 < nb) __builtin_prefetch(s.bodies[i + 8].get());
        if (i + 4 < nb) Prefetch(*s.bodies[i + 4]->body);
        SyncBody(s, *s.bodies[i]);
    }
}

void BulletPhysics::SyncCollider(SceneRecords& s, ColliderRecord& c) {
    Collider& col = *c.collider;
    SceneObject& o = col.gameObject();
    const Transform& t = o.transform();
    const std::uint64_t version = t.version();
    const bool moved = version != c.seenVersion;

    // Which body it rides with: looked up again when bodies come or go, or
    // when it moved by hand (it may have a new parent).
    if (!c.ownerKnown || c.ownerEpoch != s.epoch || moved) {
        RigidBody* rb = o.GetComponentInParent<RigidBody>();
        BodyRecord* owner = rb ? rb->rec_ : nullptr;
        if (owner != c.owner) {
            if (c.owner) Unbuild(*c.owner);
            if (owner) owner->dirty = true;
            RemoveOwnObject(c);
            c.wanted = false;
            c.owner = owner;
            c.listenEpoch = 0;
        }
        c.ownerKnown = true;
        c.ownerEpoch = s.epoch;
    }

    bool wanted = o.activeInHierarchy() && !o.destroying() && col.enabled();
    const ColliderShape shape = wanted ? col.shape() : ColliderShape{};
    if (shape.kind == ColliderShape::Kind::None) wanted = false;
    const Vec3 scale = moved || !c.wanted ? t.lossyScale() : c.appliedScale;
    const bool trig = col.trigger;
    const bool changed = wanted != c.wanted ||
                         (wanted && (!(shape == c.applied) || scale != c.appliedScale || trig != c.appliedTrigger));
    c.seenVersion = version;
    if (!changed && !moved) return;

    BodyRecord* owner = c.owner;
    // Where it sits on its body.
    btTransform local = btTransform::getIdentity();
    if (owner && wanted) {
        const Transform& bt = owner->body->gameObject().transform();
        if (&bt != &t) {
            const Quat inv = glm::inverse(bt.rotation());
            local = btTransform(ToBt(inv * t.rotation()), ToBt(inv * (t.position() - bt.position())));
        }
    }

    if (changed) {
        if (owner) Unbuild(*owner);
        RemoveOwnObject(c);
        c.shape.reset();
        c.wanted = wanted;
        c.applied = shape;
        c.appliedScale = scale;
        c.appliedTrigger = trig;
        if (!wanted) return;
        c.shape = BuildShape(shape, scale);
        if (!c.shape) {
            c.wanted = false;
            return;
        }
        c.localToBody = local;
        if (owner && !trig) return;  // goes into the body's compound when it is rebuilt

        // An off-centre shape is placed off-centre rather than wrapped in a
        // compound: ground is mostly off-centre slabs, and Bullet allocates
        // every step for a compound in contact.
        c.offset = btTransform(btQuaternion::getIdentity(), ToBt(shape.center * scale));
        c.object = std::make_unique<btCollisionObject>();
        if (owner) s.carriedDirty = true;
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserPointer(&c);
        c.object->setUserIndex(kColliderRecord);
        int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (trig) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        // A trigger keeps looking even at a body that has gone to sleep in it;
        // ground asleep lets resting bodies on it cost nothing.
        c.object->forceActivationState(trig || owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        c.object->setWorldTransform((owner && owner->rb ? owner->rb->getWorldTransform() * local : PoseOf(t)) * c.offset);
        c.group = trig ? kGroupTrigger : kGroupStatic;
        bt_->world.addCollisionObject(c.object.get(), c.group, trig ? kTriggerMask : kStaticMask);
        c.objectInWorld = true;
        return;
    }

    // Moved by hand, same shape.
    if (owner) {
        const btTransform& was = c.localToBody;
        const bool shifted = !Near(FromBt(was.getOrigin()), FromBt(local.getOrigin())) ||
                             !Near(FromBt(was.getRotation()), FromBt(local.getRotation()));
        if (!shifted) return;
        c.localToBody = local;
        if (!trig) Unbuild(*owner);
    } else if (c.object) {
        // What rested on it, and what it now moves into, wake.
        if (c.objectInWorld) WakeAround(bt_->broadphase, *c.object);
        c.object->setWorldTransform(PoseOf(t) * c.offset);
        if (c.objectInWorld) {
            bt_->world.updateSingleAabb(c.object.get());
            WakeAround(bt_->broadphase, *c.object);
        }
    }
}

void BulletPhysics::SyncBody(SceneRecords& s, BodyRecord& b) {
    RigidBody& r = *b.body;
    SceneObject& o = r.gameObject();
    if (!o.activeInHierarchy() || o.destroying()) {
        // Its colliders' contacts end at this step; they come back when it is on again.
        RemoveBody(b);
        ApplyForces(b);  // forces given while off are dropped
        return;
    }
    if (b.dirty || !b.rb) RebuildBody(s, b);
    if (!b.inWorld) AddBody(b);
    if (r.kinematic_ != b.appliedKinematic) ApplyKinematic(b);

    btRigidBody& rb = *b.rb;
    if (r.mass != b.appliedMass && !r.kinematic_) {
        const float m = std::max(r.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        b.shape->calculateLocalInertia(m, inertia);
        rb.setMassProps(m, inertia);
        rb.updateInertiaTensor();
        b.appliedMass = r.mass;
    }
    if (r.drag != b.appliedDrag || r.angularDrag != b.appliedAngularDrag) {
        rb.setDamping(Damping(r.drag), Damping(r.angularDrag));
        b.appliedDrag = r.drag;
        b.appliedAngularDrag = r.angularDrag;
    }
    if (r.useGravity != b.appliedGravity) {
        if (r.useGravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(ToBt(gravity_));
        } else {
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
        b.appliedGravity = r.useGravity;
        rb.activate(true);
    }

    if (!r.kinematic_ && r.velocity_ != b.syncedVelocity) {
        rb.setLinearVelocity(ToBt(r.velocity_));
        rb.activate(true);
    }
    if (!r.kinematic_ && r.angularVelocity_ != b.syncedAngularVelocity) {
        rb.setAngularVelocity(ToBt(r.angularVelocity_));
        rb.activate(true);
    }
    b.syncedVelocity = r.velocity_;
    b.syncedAngularVelocity = r.angularVelocity_;

    // Moved by hand: a teleport, a tween, a behaviour steering a kinematic body.
    const Transform& t = o.transform();
    const std::uint64_t version = t.version();
    if (version != b.seenVersion) {
        const btTransform pose = PoseOf(t);
        rb.setWorldTransform(pose);
        if (!r.kinematic_) {
            // A kinematic body keeps its last pose as the start of this step's
            // motion, which is how it pushes what it moves into.
            rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
        }
        b.position = b.prevPosition = t.position();
        b.rotation = b.prevRotation = t.rotation();
        b.seenVersion = version;
    }
    // Here rather than in a pass of its own: the component was just read.
    ApplyForces(b);
}

void BulletPhysics::RebuildBody(SceneRecords& s, BodyRecord& b) {
    RigidBody& r = *b.body;
    Vec3 lv = r.velocity_, av = r.angularVelocity_;
    if (b.rb && b.inWorld) {
        lv = FromBt(b.rb->getLinearVelocity());
        av = FromBt(b.rb->getAngularVelocity());
    }
    RemoveBody(b);

    // A body of one centred collider collides as that plain shape: Bullet's
    // compound-against-compound path costs more and allocates every step.
    auto compound = std::make_unique<btCompoundShape>(true, 4);
    b.solids.clear();
    b.attached.clear();
    btCollisionShape* plain = nullptr;
    for (auto& c : s.colliders) {
        if (c->owner != &b) continue;
        b.attached.push_back(c.get());
        if (!c->wanted || c->appliedTrigger || !c->shape) continue;
        const Vec3 offset = c->applied.center * c->appliedScale;
        btTransform child = c->localToBody;
        child.setOrigin(child.getOrigin() + child.getBasis() * ToBt(offset));
        compound->addChildShape(child, c->shape.get());
        b.solids.push_back(c.get());
        plain = IsIdentity(child) ? c->shape.get() : nullptr;
    }
    if (b.solids.size() != 1) plain = nullptr;
    if (b.solids.empty()) plain = &bt_->placeholder;
    if (plain) compound.reset();
    btCollisionShape* shape = plain ? plain : compound.get();

    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(&b);
        b.rb->setUserIndex(kBodyRecord);
        b.appliedKinematic = !r.kinematic_;  // forces the flags below
    } else {
        b.rb->setCollisionShape(shape);
    }
    b.compound = std::move(compound);
    b.shape = shape;
    // Who hears its contacts is worked out again for its new parts.
    b.listenEpoch = 0;
    b.rb->setUserIndex3(-1);
    for (ColliderRecord* c : b.attached) c->listenEpoch = 0;
    b.appliedMass = -1.0f;
    b.appliedDrag = -1.0f;
    b.appliedGravity = !r.useGravity;

    const Transform& t = r.gameObject().transform();
    const btTransform pose = PoseOf(t);
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    b.position = b.prevPosition = t.position();
    b.rotation = b.prevRotation = t.rotation();
    b.seenVersion = t.version();
    b.dirty = false;

    if (r.kinematic_ != b.appliedKinematic) {
        ApplyKinematic(b);
    } else if (!r.kinematic_) {
        btVector3 inertia(0, 0, 0);
        const float m = std::max(r.mass, 1e-4f);
        b.shape->calculateLocalInertia(m, inertia);
        b.rb->setMassProps(m, inertia);
        b.rb->updateInertiaTensor();
    }
    AddBody(b);
    if (!r.kinematic_) {
        b.rb->setLinearVelocity(ToBt(lv));
        b.rb->setAngularVelocity(ToBt(av));
        b.rb->activate(true);
    }
}

void BulletPhysics::ApplyKinematic(BodyRecord& b) {
    RigidBody& r = *b.body;
    if (!b.rb || r.kinematic_ == b.appliedKinematic) return;
    // Bullet keeps a flipped body's old group and motion unless it leaves the
    // world, changes and comes back.
    const bool was = b.inWorld;
    RemoveBody(b);
    btRigidBody& rb = *b.rb;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (r.kinematic_) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(flags);
        const float m = std::max(r.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        b.shape->calculateLocalInertia(m, inertia);
        rb.setMassProps(m, inertia);
        rb.forceActivationState(ACTIVE_TAG);
        b.appliedMass = r.mass;
    }
    rb.updateInertiaTensor();
    const btTransform pose = PoseOf(r.gameObject().transform());
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
    r.velocity_ = Vec3(0);
    r.angularVelocity_ = Vec3(0);
    b.appliedKinematic = r.kinematic_;
    b.appliedGravity = !r.useGravity;  // gravity is set again as it rejoins
    if (was) AddBody(b);
    rb.activate(true);
}

void BulletPhysics::AddBody(BodyRecord& b) {
    if (b.inWorld || !b.rb) return;
    const bool kin = b.body->kinematic_;
    const int group = kin ? kGroupKinematic : kGroupDynamic;
    const int mask = b.solids.empty() ? 0 : (kin ? kKinematicMask : kDynamicMask);
    bt_->world.addRigidBody(b.rb.get(), group, mask);
    if (!kin && !b.body->useGravity) b.rb->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
}

void BulletPhysics::RemoveBody(BodyRecord& b, bool wakeOthers) {
    if (!b.inWorld) return;
    if (wakeOthers) WakeAround(bt_->broadphase, *b.rb);
    bt_->world.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void BulletPhysics::Unbuild(BodyRecord& b) {
    RemoveBody(b);
    b.dirty = true;
    // A body colliding as one collider's own shape lets go of it: that shape
    // may be freed before the body is built again.
    if (b.rb && !b.compound) {
        b.rb->setCollisionShape(&bt_->placeholder);
        b.shape = &bt_->placeholder;
    }
}

void BulletPhysics::RemoveOwnObject(ColliderRecord& c, bool wakeOthers) {
    if (c.object && c.objectInWorld) {
        if (wakeOthers) WakeAround(bt_->broadphase, *c.object);
        bt_->world.removeCollisionObject(c.object.get());
    }
    c.objectInWorld = false;
    c.object.reset();
}

void BulletPhysics::PlaceAttachedTriggers(SceneRecords& s) {
    if (s.carriedDirty) {
        s.carried.clear();
        for (auto& c : s.colliders)
            if (c->owner && c->object) s.carried.push_back(c.get());
        s.carriedDirty = false;
    }
    for (ColliderRecord* c : s.carried) {
        if (!c->objectInWorld || !c->owner->rb) continue;
        c->object->setWorldTransform(c->owner->rb->getWorldTransform() * c->localToBody * c->offset);
    }
}

void BulletPhysics::ApplyForces(BodyRecord& b) {
    RigidBody& r = *b.body;
    const bool live = b.inWorld && !r.kinematic_;
    if (live && r.pendingForce_ != Vec3(0)) {
        b.rb->activate(true);
        b.rb->applyCentralForce(ToBt(r.pendingForce_));
    }
    if (live && r.pendingTorque_ != Vec3(0)) {
        b.rb->activate(true);
        b.rb->applyTorque(ToBt(r.pendingTorque_));
    }
    r.pendingForce_ = Vec3(0);
    r.pendingTorque_ = Vec3(0);
}

void BulletPhysics::WriteBack(SceneRecords& s) {
    const auto& moving = bt_->world.movingBodies();
    for (int i = 0; i < moving.size(); ++i) {
        btRigidBody* rb = moving[i];
        if (!rb->isActive() || rb->getUserIndex() != kBodyRecord) continue;
        BodyRecord& b = *static_cast<BodyRecord*>(rb->getUserPointer());
        RigidBody& r = *b.body;
        if (r.kinematic_ || &r.gameObject().scene() != s.scene) continue;
        b.prevPosition = b.position;
        b.prevRotation = b.rotation;
        const btTransform& pose = rb->getWorldTransform();
        b.position = FromBt(pose.getOrigin());
        b.rotation = glm::normalize(FromBt(pose.getRotation()));
        Transform& t = r.gameObject().transform();
        t.SetPosition(b.position);
        t.SetRotation(b.rotation);
        b.seenVersion = t.version();
        for (ColliderRecord* c : b.attached) c->seenVersion = c->collider->gameObject().transform().version();
        r.velocity_ = b.syncedVelocity = FromBt(rb->getLinearVelocity());
        r.angularVelocity_ = b.syncedAngularVelocity = FromBt(rb->getAngularVelocity());
    }
}

// ---- what RigidBody asks ----

bool BulletPhysics::BodyInWorld(const BodyRecord& r) const { return r.inWorld && r.rb; }

Vec3 BulletPhysics::BodyVelocity(const BodyRecord& r) const { return FromBt(r.rb->getLinearVelocity()); }

Vec3 BulletPhysics::BodyAngularVelocity(const BodyRecord& r) const { return FromBt(r.rb->getAngularVelocity()); }

void BulletPhysics::SetBodyVelocity(BodyRecord& r, const Vec3& v) {
    if (!BodyInWorld(r) || r.body->kinematic_) return;
    r.rb->setLinearVelocity(ToBt(v));
    r.rb->activate(true);
}

void BulletPhysics::SetBodyAngularVelocity(BodyRecord& r, const Vec3& w) {
    if (!BodyInWorld(r) || r.body->kinematic_) return;
    r.rb->setAngularVelocity(ToBt(w));
    r.rb->activate(true);
}

bool BulletPhysics::BodySleeping(const BodyRecord& r) const { return BodyInWorld(r) && !r.rb->isActive(); }

void BulletPhysics::WakeBody(BodyRecord& r) {
    if (BodyInWorld(r)) r.rb->activate(true);
}

void BulletPhysics::BodyDrawnPose(const BodyRecord& r, Vec3& p, Quat& q) const {
    const Transform& t = r.body->gameObject().transform();
    // Only a body the world moved, and that nothing has moved since, is
    // smoothed; a sleeping one rests where it is.
    if (!BodyInWorld(r) || r.body->kinematic_ || !r.rb->isActive() || t.version() != r.seenVersion) {
        p = t.position();
        q = t.rotation();
        return;
    }
    p = glm::mix(r.prevPosition, r.position, alpha_);
    q = glm::slerp(r.prevRotation, r.rotation, alpha_);
}

// ---- queries ----

namespace {
struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
    SolidRay(const btVector3& from, const btVector3& to, const btCollisionObject* skip, const SceneObject* tree)
        : ClosestRayResultCallback(from, to), skip_(skip), tree_(tree) {
        m_collisionFilterGroup = kGroupDynamic;
        m_collisionFilterMask = kGroupStatic | kGroupDynamic | kGroupKinematic;
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == skip_) return false;
        if (tree_) {
            const SceneObject* owner = nullptr;
            if (o->getUserIndex() == kColliderRecord)
                owner = &static_cast<const ColliderRecord*>(o->getUserPointer())->collider->gameObject();
            else if (o->getUserIndex() == kBodyRecord)
                owner = &static_cast<const BodyRecord*>(o->getUserPointer())->body->gameObject();
            if (owner && owner->transform().IsChildOf(tree_->transform())) return false;
        }
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* skip_;
    const SceneObject* tree_;
};
// Bullet's ray against a convex shape stops a little short, worse on big
// shapes; a road is a big box and a wheel wants its height exactly.
void RefineBoxHit(const btCollisionObject& o, const Vec3& from, const Vec3& dir, float maxDistance, RaycastHit& hit) {
    const btCollisionShape* shape = o.getCollisionShape();
    btTransform pose = o.getWorldTransform();
    if (shape->isCompound()) {
        const auto* c = static_cast<const btCompoundShape*>(shape);
        if (c->getNumChildShapes() != 1) return;
        pose = pose * c->getChildTransform(0);
        shape = c->getChildShape(0);
    }
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btTransform inv = pose.inverse();
    const btVector3 p = inv * ToBt(from);
    const btVector3 d = inv.getBasis() * ToBt(dir);
    float tIn = 0, tOut = maxDistance;
    int axisIn = -1;
    float signIn = 1;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-9f) {
            if (p[a] < -half[a] || p[a] > half[a]) return;
            continue;
        }
        float t0 = (-half[a] - p[a]) / d[a], t1 = (half[a] - p[a]) / d[a];
        float sign = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > tIn) {
            tIn = t0;
            axisIn = a;
            signIn = sign;
        }
        tOut = std::min(tOut, t1);
        if (tIn > tOut) return;
    }
    if (axisIn < 0) return;  // started inside: keep what Bullet said
    btVector3 n(0, 0, 0);
    n[axisIn] = signIn;
    hit.distance = tIn;
    hit.point = from + dir * tIn;
    hit.normal = FromBt(pose.getBasis() * n);
}

}  // namespace

bool BulletPhysics::Raycast(const Vec3& from, const Vec3& direction, float maxDistance, RaycastHit& hit,
                            const RigidBody* ignore, const SceneObject* ignoreTree) const {
    const float len = glm::length(direction);
    if (len < 1e-6f || !(maxDistance > 0)) return false;
    const Vec3 dir = direction / len;
    const btVector3 a = ToBt(from), b = ToBt(from + dir * maxDistance);
    const btCollisionObject* skip = ignore && ignore->rec_ ? ignore->rec_->rb.get() : nullptr;
    SolidRay ray(a, b, skip, ignoreTree);
    bt_->world.rayTest(a, b, ray);
    if (!ray.hasHit()) return false;
    hit.point = FromBt(ray.m_hitPointWorld);
    hit.normal = FromBt(ray.m_hitNormalWorld);
    hit.distance = ray.m_closestHitFraction * maxDistance;
    hit.object = nullptr;
    hit.body = nullptr;
    const btCollisionObject* o = ray.m_collisionObject;
    RefineBoxHit(*o, from, dir, maxDistance, hit);
    if (o->getUserIndex() == kColliderRecord) {
        auto* c = static_cast<ColliderRecord*>(o->getUserPointer());
        hit.object = &c->collider->gameObject();
        hit.body = c->owner ? c->owner->body : nullptr;
    } else if (o->getUserIndex() == kBodyRecord) {
        auto* br = static_cast<BodyRecord*>(o->getUserPointer());
        hit.body = br->body;
        hit.object = &br->body->gameObject();
    }
    return true;
}

}  // namespace rm
