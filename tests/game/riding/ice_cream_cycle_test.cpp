/*
 * Holds and releases the cycle's ride buttons by calling their down and up methods directly, then
 * measures what the frames in between did to the rig's heading, the cycle's position, one wheel's
 * rotation and the clip's play count. The tests share a small rig, except the last, which leaves
 * out the named objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/riding/ice_cream_cycle.h"
#include "platform/media/audio_source.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

// The behaviour turns the object it is on; the cycle it rolls forward and
// its two wheels are found by name.
struct Cycle {
    // The world comes first because members initialise in declaration order and the objects below
    // are made in it, parents before children.
    TestWorld w;
    SceneObject& rig = w.make("CycleRig");
    SceneObject& cycle = w.make("ice cram cycle", &rig);
    SceneObject& wheelA = w.make("Plane033", &cycle);
    SceneObject& wheelB = w.make("Plane034", &cycle);
    Animation* clip = cycle.AddComponent<Animation>();
    CapsuleManController1* ride = rig.AddComponent<CapsuleManController1>();

    // Signed, from -180 to 180, so a left turn reads -24 and not 336.
    float Yaw() const {
        const Vec3 f = rig.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // A rotation's w is the cosine of half its angle. Taking its absolute value gives the shorter
    // turn, 0 to 180°, without direction, so the expected angles must stay below 180; min keeps
    // rounding from taking acos out of range.
    float WheelTurn() const { return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(wheelA.transform().localRotation().w)))); }
};

TEST(IceCreamCycle, RollsForwardAtTwoUnitsASecondWithoutSpinningItsWheels) {
    Cycle c;
    c.rig.transform().SetEulerAngles({0, 90, 0});
    c.w.frame();
    c.ride->movedown();
    c.w.seconds(1.0f);
    c.ride->moveup();
    // Frames after the release must add nothing: at two units a second, even ten more would exceed
    // the tolerance.
    c.w.frame(10);
    EXPECT_NEAR(c.cycle.transform().position().x, 2.0f, 0.05f) << "along its own forward axis";
    EXPECT_NEAR(c.cycle.transform().position().z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(c.WheelTurn(), 0.0f);
    EXPECT_EQ(c.clip->playCount(), 0u);
}

TEST(IceCreamCycle, TurnsAFixedAngleAFrameAndOnlyARightTurnPlaysTheClip) {
    struct Case {
        const char* what;
        bool left, right;
        float yaw;        // after 30 frames
        float wheelTurn;  // degrees, after 30 frames at 1/60 s
        unsigned clips;
    };
    // Thirty frames at 0.8° make 24°, and half a second at 150° a second makes 75° of wheel. The
    // clip count of 30 means one play for each frame the right button is held.
    const Case cases[] = {
        {"right", false, true, 24.0f, 75.0f, 30},
        {"left", true, false, -24.0f, 75.0f, 0},
        {"both: the turns cancel, the wheels spin twice as fast", true, true, 0.0f, 150.0f, 30},
    };
    for (const Case& k : cases) {
        Cycle c;
        c.w.frame();
        if (k.left) c.ride->leftdown();
        if (k.right) c.ride->rightdown();
        c.w.frame(30);
        c.ride->leftup();
        c.ride->rightup();
        c.w.frame(5);
        EXPECT_NEAR(c.Yaw(), k.yaw, 1e-3f) << k.what;
        EXPECT_NEAR(c.WheelTurn(), k.wheelTurn, 0.05f) << k.what;
        EXPECT_EQ(c.clip->playCount(), k.clips) << k.what;
        if (k.clips) {
            EXPECT_EQ(c.clip->playingClip(), "Ice cream Cycle");
        }
    }
}

TEST(IceCreamCycle, TheDialogTimerPlaysTheFarmerAfterFiveSeconds) {
    Cycle c;
    SceneObject& farmer = c.w.make("Farmer Animation");
    Animation* take = farmer.AddComponent<Animation>();
    c.w.frame();
    c.w.call("CycleRig", "DialogTimer");
    c.w.seconds(4.9f);
    EXPECT_EQ(take->playCount(), 0u);
    c.w.seconds(0.2f);
    EXPECT_EQ(take->playCount(), 1u);
    EXPECT_EQ(take->playingClip(), "Take 001");
}

TEST(IceCreamCycle, MissingObjectsLeaveTheirStepsUndone) {
    TestWorld w;
    SceneObject& rig = w.make("CycleRig");
    auto* ride = rig.AddComponent<CapsuleManController1>();
    ride->movedown();
    ride->rightdown();
    w.frame(10);
    // Ten frames at 0.8° each.
    EXPECT_NEAR(rig.transform().eulerAngles().y, 8.0f, 1e-3f) << "it still turns itself";
    ride->rightup();
    w.call("CycleRig", "DialogTimer");
    // Runs past the five-second mark with no farmer to play; getting through it is the check.
    w.seconds(6.0f);
}

}  // namespace
}  // namespace rm::test
