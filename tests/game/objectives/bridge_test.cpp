// The collapsing bridge: parts go one by one from the near end, only the
// player's vehicle starts it, and the last part is let go again and again.
#include <gtest/gtest.h>

#include "game/objectives/bridge_collapse.h"
#include "platform/physics/collider.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace rm {
namespace {

using test::ObjectivesWorld;

// Builds a bridge of kinematic parts, four units apart along z, sends vehicles onto it and follows
// the collapse by simulated time. Bridg fills its own list from the bridge's children, so the
// parts are in place before it is added. Letting a part go makes it non-kinematic; one timer tick
// later it becomes a trigger and the next part goes. The fixture keeps its own list of parts,
// since the component's list shrinks on the way.
struct BridgeWorld : ObjectivesWorld {
    SceneObject& bridge = make("Bridge");
    std::vector<SceneObject*> parts;
    Bridg* b = nullptr;

    explicit BridgeWorld(int count) : ObjectivesWorld(4) {
        for (int i = 0; i < count; ++i) {
            SceneObject& part = make("Part" + std::to_string(i), "Untagged", &bridge);
            part.transform().SetLocalPosition(Vec3(0, 0, 4.0f * i));
            part.AddComponent<BoxCollider>();
            auto* rb = part.AddComponent<RigidBody>();
            rb->useGravity = false;
            rb->SetKinematic(true);
            parts.push_back(&part);
        }
        b = bridge.AddComponent<Bridg>();
        w.frame();
    }
    // Gravity is off for the parts, so a released one is known by its kinematic flag and not by
    // its height.
    bool falls(int i) { return !kinematic(*parts[static_cast<std::size_t>(i)]); }
    bool solid(int i) { return !parts[static_cast<std::size_t>(i)]->GetComponent<BoxCollider>()->isTrigger(); }
};

TEST(Bridge, PartsGoOneByOneOnceThePlayerDrivesOn) {
    BridgeWorld w(3);
    ASSERT_EQ(w.b->BrigdePart.size(), 3u);
    ObjectivesWorld::enter(w.bridge, w.make("Traffic", "TrafficCar"));
    w.w.seconds(1);
    EXPECT_FALSE(w.falls(0));

    ObjectivesWorld::enter(w.bridge, w.make("Player", "myCar"));
    EXPECT_TRUE(w.falls(0));
    EXPECT_TRUE(w.solid(0));
    EXPECT_FALSE(w.falls(1));
    // The checks fall at 0.36, 0.71 and 1.06 s, each just past a tick at 0.35, 0.70 and 1.05 s.
    w.w.seconds(0.36f);
    EXPECT_FALSE(w.solid(0));
    EXPECT_TRUE(w.falls(1));
    EXPECT_TRUE(w.solid(1));
    w.w.seconds(0.35f);
    EXPECT_TRUE(w.falls(2));
    EXPECT_FALSE(w.solid(1));
    w.w.seconds(0.35f);
    EXPECT_FALSE(w.solid(2));
    // The last part stays in the list, which is what lets the routine release it again.
    EXPECT_EQ(w.b->BrigdePart.size(), 1u);
}

TEST(Bridge, TheLastPartIsLetGoAgainEveryTimerTick) {
    BridgeWorld w(1);
    ObjectivesWorld::enter(w.bridge, w.make("Player", "myCar"));
    w.w.seconds(0.36f);
    EXPECT_TRUE(w.falls(0));
    EXPECT_FALSE(w.solid(0));
    // Caught and made solid by hand: the routine lets it go again.
    w.parts[0]->GetComponent<RigidBody>()->SetKinematic(true);
    w.parts[0]->GetComponent<BoxCollider>()->SetTrigger(false);
    w.w.seconds(0.36f);
    EXPECT_TRUE(w.falls(0));
    EXPECT_FALSE(w.solid(0));
    EXPECT_FLOAT_EQ(w.b->timer, 0.35f);
    // One routine still runs, so the loop has neither ended nor been started twice.
    EXPECT_EQ(w.w.engine().scheduler().runningRoutines(), 1u);
}

TEST(Bridge, AGoneBridgePartIsPassedOver) {
    BridgeWorld w(2);
    w.parts[0]->scene().Destroy(*w.parts[0]);
    w.w.frame();
    ObjectivesWorld::enter(w.bridge, w.make("Player", "myCar"));
    // Longer than one 0.35 s tick, so part 1 goes in time even if the missing part uses one up.
    w.w.seconds(0.4f);
    EXPECT_TRUE(w.falls(1));
}

}  // namespace
}  // namespace rm
