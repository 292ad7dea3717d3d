// Scene objects, handles, the name and tag indexes, and transforms.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/scene.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

using test::Probe;

// The objects are switched off one at a time in scene order, so each Find has to move on to the
// next active match.
TEST(Find, ReturnsFirstActiveObjectInSceneOrder) {
    TestWorld w;
    SceneObject& a = w.make("Car");
    SceneObject& b = w.make("Car");
    SceneObject& group = w.make("Level1");
    SceneObject& inner = w.make("Car", &group);
    EXPECT_EQ(w.scene().Find("Car"), &a);
    a.SetActive(false);
    EXPECT_EQ(w.scene().Find("Car"), &b);
    b.SetActive(false);
    EXPECT_EQ(w.scene().Find("Car"), &inner);
    group.SetActive(false);  // a switched-off parent hides its subtree
    EXPECT_EQ(w.scene().Find("Car"), nullptr);
    EXPECT_EQ(w.scene().Find("Nothing"), nullptr);
    // Tools still reach inactive objects.
    EXPECT_EQ(w.scene().Lookup("Car"), &a);
    // Lookup takes a path too, and neither the inactive parent nor anything else switched off
    // hides the result.
    EXPECT_EQ(w.scene().Lookup("Level1/Car"), &inner);
}

// Order among equal names follows the objects' place in the scene, not the moment they took the
// name. An index that simply appended on rename would fail here.
TEST(Find, KeepsSceneOrderAsNamesComeAndGo) {
    TestWorld w;
    SceneObject& first = w.make("Gate");
    SceneObject& second = w.make("Gate");
    SceneObject& third = w.make("Other");
    third.SetName("Gate");  // made last, so found last
    first.SetName("Spare");
    EXPECT_EQ(w.scene().Find("Gate"), &second);
    first.SetName("Gate");  // back in front: it came first
    EXPECT_EQ(w.scene().Find("Gate"), &first);
    w.scene().Destroy(first);
    // Destroyed objects leave the scene at the end of a frame, so one is run after each Destroy
    // before looking again.
    w.frame();
    EXPECT_EQ(w.scene().Find("Gate"), &second);
    w.scene().Destroy(second);
    w.frame();
    EXPECT_EQ(w.scene().Find("Gate"), &third);
    w.scene().Destroy(third);
    w.frame();
    EXPECT_EQ(w.scene().Find("Gate"), nullptr);
}

// The object whose whole name holds the slash is made first, so a plain name match would return it
// instead of the child.
TEST(Find, ASlashIsAlwaysAPathEvenWhenANameHoldsOne) {
    TestWorld w;
    SceneObject& odd = w.make("Road/Sign");
    SceneObject& road = w.make("Road");
    SceneObject& sign = w.make("Sign", &road);
    EXPECT_EQ(w.scene().Find("Road/Sign"), &sign);
    sign.SetActive(false);
    // There is no fallback to the whole name: the path leads to an inactive object, so the answer
    // is null although the oddly named one is active.
    EXPECT_EQ(w.scene().Find("Road/Sign"), nullptr);
    odd.SetName("Plain");
    EXPECT_EQ(w.scene().Find("Plain"), &odd);
    sign.SetActive(true);
    EXPECT_EQ(w.scene().Find("Road/Sign"), &sign);
}

// Renaming and retagging must drop the old index entry as well as add the new one, so both the old
// and new keys are queried.
TEST(Find, FollowsRenamesTagsAndPaths) {
    TestWorld w;
    SceneObject& root = w.make("Level2");
    SceneObject& zone = w.make("wining1", &root);
    zone.SetTag("MissionCollider");
    EXPECT_EQ(w.scene().FindWithTag("MissionCollider"), &zone);
    EXPECT_EQ(w.scene().Find("Level2/wining1"), &zone);
    zone.SetName("wining2");
    EXPECT_EQ(w.scene().Find("wining1"), nullptr);
    EXPECT_EQ(w.scene().Find("wining2"), &zone);
    // Setting this tag takes the object out of the lookup for its former tag.
    zone.SetTag("Untagged");
    EXPECT_EQ(w.scene().FindWithTag("MissionCollider"), nullptr);
}

TEST(Find, ChildLookupIgnoresActiveFlag) {
    TestWorld w;
    SceneObject& dialog = w.make("PauseDialog");
    SceneObject& btn = w.make("Resume", &dialog);
    btn.SetActive(false);
    ASSERT_NE(dialog.transform().Find("Resume"), nullptr);
    // Transform::Find reaches a direct child whatever its active flag, while the scene-wide Find
    // below skips the same object.
    EXPECT_EQ(&dialog.transform().Find("Resume")->gameObject(), &btn);
    EXPECT_EQ(w.scene().Find("Resume"), nullptr);
}

TEST(Handles, ReadEmptyOnceTheObjectIsRemoved) {
    TestWorld w;
    SceneObject& parent = w.make("Marker");
    SceneObject& child = w.make("Ring", &parent);
    // Both handles are taken before Destroy. The child is never destroyed directly, so its handle
    // shows that removal covers the subtree.
    ObjectRef p = parent.ref(), c = child.ref();
    w.scene().Destroy(parent);
    // Until the end of the frame the object is still there, but Find skips it.
    EXPECT_TRUE(p);
    EXPECT_TRUE(parent.destroying());
    EXPECT_EQ(w.scene().Find("Marker"), nullptr);
    w.frame();
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_EQ(p.get(), nullptr);
    // A new object reusing the slot does not revive old handles.
    SceneObject& fresh = w.make("Fresh");
    EXPECT_FALSE(p);
    // The new object's own handle must resolve, even if it sits in a slot an old handle still
    // points to.
    EXPECT_EQ(fresh.ref().get(), &fresh);
}

// Rings taken and crates knocked away are removed in play: once the scene
// has removed a few, removing more goes nowhere near the heap.
TEST(Handles, RemovingObjectsInPlayAllocatesNothingOnceWarm) {
    TestWorld w;
    // Each ring is a parent with one Marker child, and the handle kept is the child's. Removal
    // therefore has to go up to the parent first.
    auto makeRings = [&](int n) {
        std::vector<ObjectRef> rings;
        for (int i = 0; i < n; ++i) rings.push_back(w.make("Marker", &w.make("Ring")).ref());
        return rings;
    };
    auto removeOneAFrame = [&](const std::vector<ObjectRef>& rings) {
        for (const ObjectRef& r : rings) {
            // The handle must still be live here, since get() is dereferenced; each ring is
            // destroyed once and only then goes empty.
            w.scene().Destroy(r.get()->transform().parent()->gameObject());
            w.frame();
        }
    };
    // The first batch lets internal buffers grow to their working size, so those allocations fall
    // outside the count.
    removeOneAFrame(makeRings(10));
    // Making objects allocates, so the second batch is built before counting starts.
    const std::vector<ObjectRef> more = makeRings(10);
    test::CountAllocations count;
    // The count covers the frames as well as the removals, so an otherwise idle frame must not
    // allocate either.
    removeOneAFrame(more);
    EXPECT_EQ(count.count(), 0u);
    for (const ObjectRef& r : more) EXPECT_FALSE(r);
}

TEST(Handles, ObjectsOfAnUnloadedSceneAreGone) {
    TestWorld w;
    ObjectRef r = w.make("Old").ref();
    // The handle goes empty as soon as the scene is replaced, with no frame run in between.
    w.engine().scenes().NewEmptyScene("Next");
    EXPECT_FALSE(r);
}

TEST(Transform, ParentedPosesComposeAndReparentingKeepsWorldPose) {
    TestWorld w;
    SceneObject& parent = w.make("Truck");
    SceneObject& child = w.make("Cargo", &parent);
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    child.transform().SetLocalPosition({0, 0, 2});
    // A yaw of 90 turns the local offset (0, 0, 2) into (2, 0, 0); adding the parent's (10, 0, 0)
    // gives x = 12 and z = 0.
    const Vec3 wp = child.transform().position();
    EXPECT_NEAR(wp.x, 12, 1e-4);
    EXPECT_NEAR(wp.z, 0, 1e-4);
    // The second argument keeps the world pose. With no parent left, local and world are the same,
    // so the local position reads 12 and the yaw the parent's 90.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().localPosition().x, 12, 1e-4);
    EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
    child.transform().SetPosition({1, 2, 3});
    EXPECT_NEAR(child.transform().localPosition().y, 2, 1e-5);
}

TEST(Transform, EulerAnglesRoundTrip) {
    struct Case { Vec3 in; };
    const Case cases[] = {{{0, 0, 0}}, {{0, 180, 0}}, {{30, 45, 60}}, {{350, 10, 5}}, {{0, 270, 0}}, {{10, 200, 300}}};
    for (const auto& c : cases) {
        const Vec3 out = EulerDegreesFromQuat(QuatFromEulerDegrees(c.in));
        const Quat a = QuatFromEulerDegrees(c.in), b = QuatFromEulerDegrees(out);
        // The angles may come back as a different triple for the same turn, so rotations are
        // compared. A quaternion and its negative are the same rotation, hence the absolute value
        // of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << c.in.x << "," << c.in.y << "," << c.in.z;
        for (int i = 0; i < 3; ++i) {
            // Read-back angles lie in [0, 360): zero is allowed, 360 is not.
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
        }
    }
    // A yaw alone turns forward about the up axis.
    const Vec3 f = QuatFromEulerDegrees({0, 90, 0}) * kForward;
    EXPECT_NEAR(f.x, 1, 1e-5);
}

TEST(Transform, VersionMovesWhenAnythingAboveMoves) {
    TestWorld w;
    SceneObject& parent = w.make("Lift");
    SceneObject& child = w.make("Car", &parent);
    const auto v0 = child.transform().version();
    parent.transform().SetLocalPosition({0, 5, 0});
    // The child itself was not touched; its version must still grow, so that anyone caching by
    // version sees the parent's move.
    EXPECT_GT(child.transform().version(), v0);
    EXPECT_NEAR(child.transform().position().y, 5, 1e-5);
}

TEST(SendMessage, CallsEveryBehaviourThatHasTheOperation) {
    Probe::RegisterOnce();
    TestWorld w;
    SceneObject& o = w.make("GamePlay");
    auto* a = o.AddComponent<Probe>();
    // One object may carry the same behaviour type twice, and each instance gets the message.
    auto* b = o.AddComponent<Probe>();
    EXPECT_EQ(o.SendMessage("ping"), 2);
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->pings, 1);
    EXPECT_EQ(o.SendMessage("pingWith", 7), 2);
    EXPECT_EQ(a->lastArg, 7);
    // The return value is the number of behaviours that took the message, so an unknown operation
    // gives 0 rather than an error.
    EXPECT_EQ(o.SendMessage("noSuchOperation"), 0);
}

}  // namespace
}  // namespace rm
