// Random source, clock and trace.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"

namespace rm {
namespace {

TEST(Random, SameSeedSameDrawsWithinRange) {
    // Both sources must be drawn from in the same order, whole number then float, or they fall out
    // of step and the later comparisons mean nothing. The integer range leaves out its upper end;
    // the float range may reach it.
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(0, 4);
        EXPECT_EQ(x, b.Range(0, 4));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 4);
        const float f = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(f, b.Range(-2.0f, 3.0f));
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5);  // an empty range gives its start
    EXPECT_EQ(a.Range(1.5f, 1.5f), 1.5f);
}

TEST(Clock, ScalesCapsAndCountsFixedSteps) {
    GameClock c;
    c.SetFixedStep(0.03f);
    c.SetTimeScale(0.5f);
    c.BeginFrame(0.1f);
    // Half of 0.1 is 0.05 of game time, which holds one fixed step of 0.03 and leaves 0.02 over.
    EXPECT_FLOAT_EQ(c.deltaTime(), 0.05f);
    EXPECT_EQ(c.TakeFixedSteps(), 1);
    c.BeginFrame(-1.0f);  // a bad frame time adds nothing
    EXPECT_EQ(c.deltaTime(), 0.0f);
    c.SetTimeScale(1);
    c.BeginFrame(10.0f);
    EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), GameClock::kMaxFrameTime);
    // Even the capped frame time holds more fixed steps than one frame may run, so the step limit
    // decides.
    EXPECT_EQ(c.TakeFixedSteps(), GameClock::kMaxFixedStepsPerFrame);
    EXPECT_EQ(c.TakeFixedSteps(), 0);  // what was left over is dropped
}

TEST(Trace, StampsAndCountsEvents) {
    Trace t;
    std::uint64_t frame = 3;
    // The callback fills in both parts of the stamp. It reads frame by reference, so the local has
    // to stay alive while events are recorded.
    t.SetStamp([&](std::uint64_t& f, double& time) {
        f = frame;
        time = 1.5;
    });
    t.Event("scene", {{"index", 2}, {"name", "GamePlay"}});
    t.Event("tween", {{"object", "LevelCompleteDialog"}});
    t.Event("tween", {{"object", "PauseDialog"}});
    EXPECT_EQ(t.count("tween"), 2);
    // The second argument narrows the count to events about that object.
    EXPECT_EQ(t.count("tween", "PauseDialog"), 1);
    ASSERT_NE(t.last("scene"), nullptr);
    EXPECT_EQ((*t.last("scene"))["frame"], 3);
    EXPECT_EQ((*t.last("scene"))["time"], 1.5);
}

}  // namespace
}  // namespace rm
