#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/physics/bullet_records.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

constexpr int kEnter = 0;
constexpr int kStay = 1;
constexpr int kExit = 2;

// Which collider of a Bullet object a contact point is on: a body's compound
// names its child, anything else is one collider.
ColliderRecord* ColliderAt(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderRecord) return static_cast<ColliderRecord*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyRecord) return nullptr;
    auto* b = static_cast<BodyRecord*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) childIndex = 0;
    return b->solids[static_cast<std::size_t>(childIndex)];
}

SceneObject* BodyObject(const ColliderRecord& c) { return c.owner ? &c.owner->body->gameObject() : nullptr; }

// Behaviours join objects at any time; what is worked out from them is
// refreshed once per change anywhere, not per step.
bool Listens(ColliderRecord& c, std::uint64_t epoch) {
    if (c.listenEpoch != epoch) {
        c.listens = c.collider->gameObject().hasBehaviours() || (c.owner && c.owner->body->gameObject().hasBehaviours());
        c.listenEpoch = epoch;
    }
    return c.listens;
}

bool Listens(BodyRecord& b, std::uint64_t epoch) {
    if (b.listenEpoch != epoch) {
        b.listens = b.body->gameObject().hasBehaviours();
        for (ColliderRecord* c : b.solids) b.listens = b.listens || (c && Listens(*c, epoch));
        b.listenEpoch = epoch;
    }
    return b.listens;
}

// Whether anyone may hear what touches this Bullet object. The answer is
// kept on the object itself (its spare user indexes), which the manifold
// walk reads anyway, so a pair nobody hears costs no further reads.
bool ObjectListens(const btCollisionObject* o, std::uint64_t epoch) {
    const int stamp = static_cast<int>(epoch & 0x7fffffff);
    if (o->getUserIndex3() == stamp) return o->getUserIndex2() != 0;
    bool listens = false;
    if (o->getUserIndex() == kColliderRecord) listens = Listens(*static_cast<ColliderRecord*>(o->getUserPointer()), epoch);
    if (o->getUserIndex() == kBodyRecord) listens = Listens(*static_cast<BodyRecord*>(o->getUserPointer()), epoch);
    auto* own = const_cast<btCollisionObject*>(o);  // the world's own objects
    own->setUserIndex2(listens ? 1 : 0);
    own->setUserIndex3(stamp);
    return listens;
}

bool Before(const ContactTracker::Pair& x, const ContactTracker::Pair& y) {
    return x.key != y.key ? x.key < y.key : x.trigger < y.trigger;
}
bool Same(const ContactTracker::Pair& x, const ContactTracker::Pair& y) { return x.key == y.key && x.trigger == y.trigger; }

Vec3 VelocityOf(const ColliderRecord& c) {
    return c.owner && c.owner->rb ? FromBt(c.owner->rb->getLinearVelocity()) : Vec3(0);
}

void RaiseOn(SceneObject& self, SceneObject* selfBody, ContactEvent e, const Contact& c) {
    RaiseContact(self, e, c);
    if (selfBody && selfBody != &self) RaiseContact(*selfBody, e, c);
}

}  // namespace

ContactTracker::ContactTracker() {
    touching_.reserve(256);
    next_.reserve(256);
    events_.reserve(64);
    kinds_.reserve(64);
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    next_.clear();
    // Most touching pairs are crates and props resting on the ground with no
    // behaviour to tell: those are passed over before their points are read.
    const std::uint64_t epoch = SceneObject::behaviourEpoch();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0 || (!ObjectListens(m->getBody0(), epoch) && !ObjectListens(m->getBody1(), epoch))) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Bullet keeps points a little apart too; only touching ones count.
            if (p.getDistance() > 0) continue;
            ColliderRecord* a = ColliderAt(m->getBody0(), p.m_index0);
            ColliderRecord* b = ColliderAt(m->getBody1(), p.m_index1);
            if (!a || !b || a == b) continue;
            if (a->owner && a->owner == b->owner) continue;  // a body's own parts
            if (!Listens(*a, epoch) && !Listens(*b, epoch)) continue;
            Pair pr;
            pr.trigger = a->appliedTrigger || b->appliedTrigger;
            pr.point = FromBt(p.getPositionWorldOnB());
            pr.normalOnB = FromBt(p.m_normalWorldOnB);
            if (a->serial > b->serial) {
                std::swap(a, b);
                pr.normalOnB = -pr.normalOnB;
            }
            pr.a = a;
            pr.b = b;
            pr.key = (static_cast<std::uint64_t>(a->serial) << 32) | b->serial;
            next_.push_back(pr);
        }
    }
    std::sort(next_.begin(), next_.end(), Before);
    next_.erase(std::unique(next_.begin(), next_.end(), Same), next_.end());

    // Walk both sorted lists together: new pairs enter, kept ones stay, gone ones exit.
    events_.clear();
    kinds_.clear();
    std::size_t i = 0, k = 0;
    while (i < touching_.size() || k < next_.size()) {
        if (k == next_.size() || (i < touching_.size() && Before(touching_[i], next_[k]))) {
            if (touching_[i].trigger) {
                events_.push_back(touching_[i]);
                kinds_.push_back(kExit);
            }
            ++i;
        } else if (i == touching_.size() || Before(next_[k], touching_[i])) {
            events_.push_back(next_[k]);
            kinds_.push_back(kEnter);
            ++k;
        } else {
            if (!next_[k].trigger) {
                events_.push_back(next_[k]);
                kinds_.push_back(kStay);
            }
            ++i;
            ++k;
        }
    }
    touching_.swap(next_);
    // Handlers may switch objects off or flip flags; none of that frees a
    // record, so the pairs stay valid while they run.
    for (std::size_t e = 0; e < events_.size(); ++e) Raise(events_[e], kinds_[e]);
}

void ContactTracker::Forget(const ColliderRecord& c, bool raiseExits) {
    std::size_t keep = 0;
    // Its own list: an exit handler may lead to another Forget. Only a
    // collider going away with company pays for it.
    std::vector<Pair> exits;
    for (std::size_t i = 0; i < touching_.size(); ++i) {
        const Pair& p = touching_[i];
        if (p.a == &c || p.b == &c) {
            if (raiseExits && p.trigger) exits.push_back(p);
            continue;
        }
        touching_[keep++] = p;
    }
    touching_.resize(keep);
    for (const Pair& p : exits) Raise(p, kExit);
}

void ContactTracker::Raise(const Pair& p, int kind) const {
    SceneObject& ao = p.a->collider->gameObject();
    SceneObject& bo = p.b->collider->gameObject();
    SceneObject* ab = BodyObject(*p.a);
    SceneObject* bb = BodyObject(*p.b);
    const Vec3 va = VelocityOf(*p.a), vb = VelocityOf(*p.b);

    ContactEvent e;
    if (p.trigger) {
        e = kind == kExit ? ContactEvent::TriggerExit : ContactEvent::TriggerEnter;
    } else {
        e = kind == kStay ? ContactEvent::CollisionStay : ContactEvent::CollisionEnter;
    }
    Contact onA{&bo, bb, p.point, p.normalOnB, va - vb};
    Contact onB{&ao, ab, p.point, -p.normalOnB, vb - va};
    RaiseOn(ao, ab, e, onA);
    RaiseOn(bo, bb, e, onB);
}

}  // namespace rm
