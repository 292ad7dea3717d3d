#include <gtest/gtest.h>

#include "game/riding/pedals.h"
#include "tests/platform/vehicles/ride_fixture.h"

namespace rm::test {
namespace {

// Degrees per second the crank turns now, measured over a few frames.
float CrankRate(TestWorld& w, SceneObject& crank, int frames = 6) {
    // Frame by frame: the Euler x angle reads back folded, so only short steps are measured.
    float turned = 0, last = crank.transform().localEulerAngles().x;
    for (int f = 0; f < frames; ++f) {
        w.frame();
        const float now = crank.transform().localEulerAngles().x;
        float d = now - last;
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        turned += std::abs(d);
        last = now;
    }
    return turned / (static_cast<float>(frames) * w.frameTime());
}

struct Crank {
    TestWorld w;
    SceneObject& crank = w.make("Crank");
    LoopRotate_X* spin = crank.AddComponent<LoopRotate_X>();
};

TEST(PedalSpinner, RateFollowsTheSpeedBandsCheckedTwiceASecond) {
    struct Case {
        float speed;
        float rate;   // degrees per second once the check has run
    };
    // From a first rate of 200°/s: below 10 it keeps the last rate, 10..20 is
    // 300°/s, 20 and above 480°/s (and exactly 10 counts as above).
    const Case cases[] = {{5, 200}, {15, 300}, {25, 480}, {10, 480}};
    for (const Case c : cases) {
        Crank k;
        k.spin->speed = c.speed;
        k.w.seconds(0.6f);
        EXPECT_NEAR(CrankRate(k.w, k.crank), c.rate, c.rate * 0.03f) << c.speed;
    }
    // Below 10 the last rate set stays.
    Crank k;
    k.spin->speed = 25;
    k.w.seconds(0.6f);
    k.spin->speed = 5;
    k.w.seconds(1.1f);
    EXPECT_NEAR(CrankRate(k.w, k.crank), 480, 15) << "kept from before";
}

TEST(PedalSpinner, StopsAtOnceBelowAThirdAndResumesWithinHalfASecond) {
    Crank k;
    k.spin->speed = 15;
    k.w.seconds(0.6f);
    ASSERT_GT(CrankRate(k.w, k.crank), 250);
    k.spin->speed = 0.2f;
    k.w.frame();
    EXPECT_FLOAT_EQ(CrankRate(k.w, k.crank), 0.0f) << "the very next frame";
    k.w.seconds(2.0f);
    EXPECT_FLOAT_EQ(CrankRate(k.w, k.crank), 0.0f);
    k.spin->speed = 0.3f;
    k.w.seconds(0.55f);
    EXPECT_NEAR(CrankRate(k.w, k.crank), 300, 10) << "resumed at the rate it had";
}

TEST(PedalSpinner, TheBikeFeedsItsSpeedToASpinnerOnThePedal) {
    RideWorld r;
    SceneObject& cycle = r.Bike("Cycle");
    SceneObject& pedal = r.w.make("Crank", &cycle);
    auto* feed = cycle.AddComponent<bicycle_p_control>();
    feed->pedal = pedal.ref();
    r.w.frame();
    auto* spin = pedal.GetComponent<LoopRotate_X>();
    ASSERT_NE(spin, nullptr);
    RideWorld::Ride(cycle).forwardThrottle = 1.0f;
    r.run(2.0f);
    EXPECT_NEAR(spin->speed, RideWorld::Ride(cycle).speedReading, 1e-3f);
    EXPECT_GT(spin->speed, 10.0f);

    // With no motorbike controller the spinner is left alone.
    TestWorld w;
    SceneObject& bare = w.make("Bare");
    SceneObject& crank = w.make("Crank", &bare);
    bare.AddComponent<bicycle_p_control>()->pedal = crank.ref();
    w.frame(3);
    EXPECT_FLOAT_EQ(crank.GetComponent<LoopRotate_X>()->speed, 0.0f);
    SceneObject& none = w.make("NoPedal");
    none.AddComponent<bicycle_p_control>();
    w.frame(3);
}

TEST(UprightPedal, HeldAtItsRollEveryFifthFrame) {
    TestWorld w;
    SceneObject& crank = w.make("Crank");
    SceneObject& pedal = w.make("Pedal", &crank);
    auto* upright = pedal.AddComponent<pedal_straight>();
    crank.transform().SetEulerAngles({70, 0, 0});
    w.frame(4);
    EXPECT_EQ(upright->i, 4);
    EXPECT_NEAR(pedal.transform().eulerAngles().x, 70, 1e-3f) << "not yet";
    w.frame();
    const Vec3 e = pedal.transform().eulerAngles();
    EXPECT_NEAR(e.z, 360 - 178.826f, 1e-2f);
    EXPECT_TRUE(e.x < 1.0f || e.x > 359.0f) << e.x;
    EXPECT_TRUE(e.y < 1.0f || e.y > 359.0f) << e.y;
}

}  // namespace
}  // namespace rm::test
