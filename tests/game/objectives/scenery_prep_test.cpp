// Preparing imported scenery: which objects get a collider, which lose their
// animation, and where the walk stops.
#include <gtest/gtest.h>

#include "game/objectives/scenery_prep.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

// The cast matches any class derived from Collider. Counting, rather than asking for one, also
// catches an object that was given a second collider beside its own.
int Colliders(const SceneObject& o) {
    int n = 0;
    for (const auto& c : o.components()) n += dynamic_cast<const Collider*>(c.get()) != nullptr;
    return n;
}

TEST(Mesher, GivesADrawnObjectWithoutAColliderAMeshColliderAndTakesAnimationOff) {
    TestWorld w;
    SceneObject& root = w.make("Town");
    root.AddComponent<MeshRenderer>();
    struct Case {
        const char* name;
        bool renderer;
        // Null means that the object starts without a collider.
        void (*collider)(SceneObject&);
        int collidersAfter;
        bool meshCollider;
    };
    // Any collider already there, even a trigger, keeps a mesh collider from being added, and an
    // object that is not drawn never gets one.
    const Case cases[] = {
        {"drawn, no collider", true, nullptr, 1, true},
        {"drawn, box collider", true, [](SceneObject& o) { o.AddComponent<BoxCollider>(); }, 1, false},
        {"drawn, trigger sphere", true, [](SceneObject& o) { o.AddComponent<SphereCollider>()->trigger = true; }, 1, false},
        {"drawn, mesh collider", true, [](SceneObject& o) { o.AddComponent<MeshCollider>(); }, 1, true},
        {"not drawn", false, nullptr, 0, false},
        {"not drawn, capsule", false, [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); }, 1, false},
    };
    // Each case one level deeper than the last: the walk goes all the way down.
    SceneObject* parent = &root;
    std::vector<SceneObject*> objs;
    for (const Case& c : cases) {
        SceneObject& o = w.make(c.name, parent);
        if (c.renderer) o.AddComponent<MeshRenderer>();
        if (c.collider) c.collider(o);
        o.AddComponent<Animator>();
        o.AddComponent<Animation>();
        o.AddComponent<AudioSource>();
        objs.push_back(&o);
        // The next case hangs below this one, so the walk must also pass through the objects that
        // are not drawn: the capsule case lies under one and still has to lose its animation.
        parent = &o;
    }
    // Added once the tree is complete, so that the frame below prepares all of it.
    root.AddComponent<mesher>()->XXX = &root;
    w.frame();
    EXPECT_NE(root.GetComponent<MeshCollider>(), nullptr) << "the root is prepared too";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const SceneObject& o = *objs[i];
        EXPECT_EQ(Colliders(o), cases[i].collidersAfter);
        EXPECT_EQ(o.GetComponent<MeshCollider>() != nullptr, cases[i].meshCollider);
        EXPECT_EQ(o.GetComponent<Animator>(), nullptr);
        EXPECT_EQ(o.GetComponent<Animation>(), nullptr);
        EXPECT_NE(o.GetComponent<AudioSource>(), nullptr) << "nothing else is taken";
    }
}

TEST(Mesher, StopsAtTheMarkedObject) {
    TestWorld w;
    SceneObject& root = w.make("Town");
    SceneObject& before = w.make("House", &root);
    // The marker is the second of three children. Going depth first, the order is House, marker,
    // Sign, Shop.
    SceneObject& marker = w.make(std::string(mesher::kStopAt), &root);
    SceneObject& inside = w.make("Sign", &marker);
    SceneObject& after = w.make("Shop", &root);
    for (SceneObject* o : {&before, &marker, &inside, &after}) {
        o->AddComponent<MeshRenderer>();
        o->AddComponent<Animator>();
    }
    root.AddComponent<mesher>()->XXX = &root;
    w.frame();
    EXPECT_NE(before.GetComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(before.GetComponent<Animator>(), nullptr);
    // The stop ends the whole walk and does not just skip one branch: Shop is a sibling after the
    // marker, not below it, and is left as it was too.
    for (SceneObject* o : {&marker, &inside, &after}) {
        SCOPED_TRACE(o->name());
        EXPECT_EQ(o->GetComponent<MeshCollider>(), nullptr);
        EXPECT_NE(o->GetComponent<Animator>(), nullptr);
    }
}

TEST(Mesher, WithNoRootDoesNothing) {
    TestWorld w;
    SceneObject& o = w.make("Town");
    o.AddComponent<MeshRenderer>();
    // XXX is left unset. The object is drawn and has no collider, so a fallback to the component's
    // own object would show up as one collider.
    o.AddComponent<mesher>();
    w.frame();
    EXPECT_EQ(Colliders(o), 0);
}

}  // namespace
}  // namespace rm
