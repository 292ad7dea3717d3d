// What a transform remembers of the angles it was set with, sibling order,
// and taking a plain component off an object.
#include <gtest/gtest.h>

#include "platform/media/animator.h"
#include "platform/scene/scene.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

TEST(AnglesAsSet, KeepTheWayRoundTheyWereMeantUntilTurnedOtherwise) {
    TestWorld w;
    SceneObject& o = w.make("Arm");
    Transform& t = o.transform();
    t.SetLocalEulerAngles({-160, 0, 0});
    EXPECT_EQ(t.localEulerAnglesAsSet(), Vec3(-160, 0, 0));
    EXPECT_EQ(t.eulerAnglesAsSet(), Vec3(-160, 0, 0)) << "a root's world angles are its local ones";
    // The read-back form is still the wrapped one.
    EXPECT_NEAR(t.localEulerAngles().y, 180, 1e-3f);
    t.SetEulerAngles({0, 1080, 0});
    EXPECT_EQ(t.localEulerAnglesAsSet(), Vec3(0, 1080, 0));
    // Any other turn forgets them.
    t.Rotate({0, 10, 0});
    EXPECT_NEAR(t.localEulerAnglesAsSet().y, 10, 1e-3f);
    t.SetLocalEulerAngles({-100, 0, 0});
    t.SetLocalRotation(Quat(1, 0, 0, 0));
    EXPECT_EQ(t.localEulerAnglesAsSet(), Vec3(0, 0, 0));
    // Moving does not.
    t.SetLocalEulerAngles({-100, 0, 0});
    t.SetLocalPosition({1, 2, 3});
    EXPECT_EQ(t.localEulerAnglesAsSet(), Vec3(-100, 0, 0));
    // Under a parent the world angles are read back.
    SceneObject& p = w.make("Base");
    p.transform().SetLocalEulerAngles({0, 90, 0});
    t.SetParent(&p.transform(), false);
    EXPECT_EQ(t.localEulerAnglesAsSet(), Vec3(-100, 0, 0));
    EXPECT_EQ(t.eulerAnglesAsSet(), t.eulerAngles());
}

TEST(SiblingOrder, LastSiblingMovesToTheEnd) {
    TestWorld w;
    SceneObject& p = w.make("Row");
    SceneObject& a = w.make("A", &p);
    w.make("B", &p);
    w.make("C", &p);
    a.transform().SetAsLastSibling();
    std::string order;
    for (const Transform* c : p.transform().children()) order += c->gameObject().name();
    EXPECT_EQ(order, "BCA");
    a.transform().SetAsLastSibling();
    EXPECT_EQ(&p.transform().child(2), &a.transform());
    w.make("Root").transform().SetAsLastSibling();  // a root: nothing to do
}

TEST(RemoveComponent, TakesPlainComponentsOffAndLeavesBehaviours) {
    TestWorld w;
    test::Probe::RegisterOnce();
    SceneObject& o = w.make("Prop");
    auto* anim = o.AddComponent<Animator>();
    auto* probe = o.AddComponent<test::Probe>();
    EXPECT_TRUE(o.RemoveComponent(*anim));
    EXPECT_EQ(o.GetComponent<Animator>(), nullptr);
    EXPECT_FALSE(o.RemoveComponent(*probe));
    w.frame();
    EXPECT_EQ(probe->updates, 1);
    Animator elsewhere;
    EXPECT_FALSE(o.RemoveComponent(elsewhere)) << "not on this object";
}

}  // namespace
}  // namespace rm
