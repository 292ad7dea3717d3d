/*
 * Builds scene objects with colliders and bodies, advances the engine by physics steps, and
 * records contact callbacks. Box and Ball return references to objects made in w, which Body and
 * Log take to reach the components. A test sets up its objects, calls steps, then reads the log's
 * entries, which are in order of arrival.
 */
#pragma once
// Small worlds for the physics tests: a test world at the game's fixed step,
// objects with bodies and colliders made in a line, and a behaviour that
// writes down every contact it hears about.
#include <string>
#include <vector>

#include "platform/physics/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "tests/support/test_world.h"

namespace rm::test {

inline constexpr float kStep = 0.03f;

struct ContactLog : Behaviour {
    struct Entry {
        ContactEvent kind;
        // Names are copied, so an entry can still be read after the object it names is destroyed.
        std::string other;
        std::string otherBody;
    };
    std::vector<Entry> entries;

    int count(ContactEvent k) const {
        int n = 0;
        for (const auto& e : entries) n += e.kind == k;
        return n;
    }
    void Log(ContactEvent k, const Contact& c) {
        entries.push_back({k, c.other ? c.other->name() : "", c.otherBody ? c.otherBody->name() : ""});
    }
    void OnTriggerEnter(const Contact& c) override { Log(ContactEvent::TriggerEnter, c); }
    void OnTriggerExit(const Contact& c) override { Log(ContactEvent::TriggerExit, c); }
    void OnCollisionEnter(const Contact& c) override { Log(ContactEvent::CollisionEnter, c); }
    void OnCollisionStay(const Contact& c) override { Log(ContactEvent::CollisionStay, c); }
};

class PhysicsWorld {
public:
    PhysicsWorld() { w.engine().SetFixedStep(kStep); }

    // Adds no RigidBody, so the box is static until a test gives it one. size is the full extent:
    // a height of 1 centred at -0.5 puts the top at 0.
    SceneObject& Box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger = false) {
        SceneObject& o = w.make(name);
        o.transform().SetPosition(at);
        auto* c = o.AddComponent<BoxCollider>();
        c->size = size;
        c->trigger = trigger;
        return o;
    }
    SceneObject& Ball(const std::string& name, const Vec3& at, float radius = 0.5f, float mass = 1.0f) {
        SceneObject& o = w.make(name);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>()->radius = radius;
        o.AddComponent<RigidBody>()->mass = mass;
        return o;
    }
    static RigidBody& Body(SceneObject& o) { return *o.GetComponent<RigidBody>(); }
    // The first call attaches the log and later calls return the same one, so events from before
    // the first call are not in it.
    static ContactLog& Log(SceneObject& o) {
        auto* l = o.GetComponent<ContactLog>();
        return l ? *l : *o.AddComponent<ContactLog>();
    }
    BulletPhysics& physics() { return *PhysicsOf(w.engine()); }
    // Frames until n more fixed steps have run.
    void steps(int n) {
        // Counts physics steps, not frames: a frame that runs no step just costs another turn, and
        // one that runs several may pass the target.
        const auto until = physics().stepCount() + static_cast<std::uint64_t>(n);
        while (physics().stepCount() < until) w.frame();
    }

    TestWorld w;
};

}  // namespace rm::test
