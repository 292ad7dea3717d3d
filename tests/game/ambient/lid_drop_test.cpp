// The bin's two lids: closed when it starts, the first opens, then the second.
#include <gtest/gtest.h>

#include "game/ambient/lid_drop.h"
#include "tests/game/prop_checks.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

struct Bin {
    TestWorld w{TestWorld::Config{true, 0.05f, 12345}};
    SceneObject& body = w.make("Bin");
    SceneObject* first = &w.make("dhakan1", &body);
    SceneObject* second = &w.make("dhakan2", &body);
    float x(const SceneObject* lid, float near) { return test::NearestXTurn(lid->transform().localRotation(), near); }
    void at(float t) {
        w.frame(static_cast<int>(std::lround(t / 0.05f)) - static_cast<int>(w.engine().clock().frameCount()));
    }
};

TEST(LidDrop, OpensTheFirstLidThenTheSecond) {
    Bin b;
    b.body.AddComponent<animation_drop_garbage>();
    b.at(0.05f);
    EXPECT_NEAR(b.x(b.first, -90), -90, 0.05f);
    EXPECT_NEAR(b.x(b.second, 90), 90, 0.05f);
    // First lid: after 0.1 s, -90 to -103 over 5 s; the second waits.
    b.at(2.6f);
    EXPECT_NEAR(b.x(b.first, -96.5f), -96.5f, 0.05f);
    EXPECT_NEAR(b.x(b.second, 90), 90, 0.05f);
    EXPECT_EQ(b.w.trace().count("tween", "dhakan2"), 0);
    b.at(5.15f);
    EXPECT_NEAR(b.x(b.first, -103), -103, 0.05f);
    EXPECT_EQ(b.w.trace().count("tween", "dhakan2"), 1);
    // Second lid: 90 to -161 over 6 s, the way the angles say, after 0.1 s
    // (from the frame the first one closed: a frame's travel either way).
    b.at(5.15f + 0.1f + 3.0f);
    EXPECT_NEAR(b.x(b.second, 90 - 125.5f), 90 - 125.5f, 251.0f / 6 * 0.05f + 0.05f);
    b.at(5.15f + 6.2f);
    EXPECT_NEAR(b.x(b.second, -161), -161, 0.05f);
    EXPECT_FALSE(b.w.engine().tweens().IsTweening(*b.second));
    EXPECT_EQ(b.w.trace().count("tween"), 2) << "once only";
    b.at(20);
    EXPECT_EQ(b.w.trace().count("tween"), 2);
}

TEST(LidDrop, AMissingLidLeavesItsStepUndone) {
    Bin b;
    b.w.scene().Destroy(*b.first);
    b.w.frame();
    b.body.AddComponent<animation_drop_garbage>();
    b.at(20);
    EXPECT_NEAR(b.x(b.second, 90), 90, 0.05f) << "the second lid waits for the first";
    EXPECT_EQ(b.w.trace().count("tween"), 0);
    // Opening it by hand still works.
    EXPECT_EQ(b.w.call("Bin", "drop2"), 1);
    b.at(27);
    EXPECT_NEAR(b.x(b.second, -161), -161, 0.05f);
}

}  // namespace
}  // namespace rm
