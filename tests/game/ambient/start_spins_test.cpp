// Props that ask for one long turn when they start: rate, axis, space and
// loop of each, the dial's pre-turn and end, and the authored turn of moveTOO.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ambient/start_spins.h"
#include "game/ambient/timed_turn.h"
#include "tests/game/prop_checks.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

using test::Add;

// Each prop is sampled at five moments against a turn worked out from the table, then frozen with
// a time scale of zero, where its rotation may not change at all.
TEST(StartSpins, TurnAtTheirRateAboutTheirAxisAndLoop) {
    struct Case {
        const char* name;
        void (*add)(SceneObject&);
        Vec3 axis;           // unit axis of the turn
        // Gives the direction and, with the rate, the length of one loop: 1080 degrees at 200 a
        // second restart after 5.4 s.
        float target;        // signed degrees from the start
        float degreesPerSecond;
        bool local;
    };
    const Case cases[] = {
        {"LoopRotate", Add<LoopRotate>, {0, 1, 0}, 1080, 200, true},
        {"LoopRotateKuv", Add<LoopRotateKuv>, {1, 0, 0}, 1080, 100, true},
        {"MOVETRYE", Add<MOVETRYE>, {1, 0, 0}, -1080, 35, false},
        {"cartrye", Add<cartrye>, {1, 0, 0}, -1080, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frames of 1/50 s land exactly on the loop's restart.
        TestWorld w(TestWorld::Config{true, 0.02f, 12345});
        SceneObject& base = w.make("Car");
        base.transform().SetLocalEulerAngles({0, 0, 30});  // a rolled parent tells world from local
        SceneObject& o = w.make("Wheel", &base);
        c.add(o);
        // 1080 degrees are three whole turns, so the restart falls on the starting orientation and
        // the turn shows no jump there.
        const float period = std::fabs(c.target) / c.degreesPerSecond;
        // The angles the tween sets: local ones, or world ones starting from the parent's roll.
        auto turned = [&](float t) {
            // The sign of the target goes onto the rate: cartrye after 0.5 s stands at -300 * 0.5
            // = -150 degrees.
            const float deg = std::copysign(c.degreesPerSecond, c.target) * std::fmod(t, period);
            return QuatFromEulerDegrees(c.axis * deg + (c.local ? Vec3(0, 0, 0) : Vec3(0, 0, 30)));
        };
        auto now = [&] { return c.local ? o.transform().localRotation() : o.transform().rotation(); };
        // The times must rise, because the world only steps forward. The last two fall after the
        // first and the second restart, so a turn that ran once and stopped would fail there.
        for (float t : {0.5f, 1.0f, period * 0.5f, period + 0.5f, 2 * period + 1.0f}) {
            w.frame(static_cast<int>(std::lround(t / 0.02f)) - static_cast<int>(w.engine().clock().frameCount()));
            // The expected turn uses the clock's own time, since a sample such as half of
            // MOVETRYE's period is rounded to a whole frame.
            const float time = static_cast<float>(w.engine().clock().time());
            EXPECT_LT(test::DegreesApart(now(), turned(time)), 0.2f) << "at " << time;
        }
        EXPECT_TRUE(w.engine().tweens().IsTweening(o));
        const Quat held = o.transform().localRotation();
        w.engine().SetTimeScale(0);
        w.frame(20);
        EXPECT_EQ(o.transform().localRotation(), held);
    }
}

// The whole way is from z 5 down to -15000. At 20 degrees a second that takes 750.25 s, and
// nothing may follow it.
TEST(StartSpins, TheDialTurnsFiveDegreesFirstThenWindsDownOnce) {
    TestWorld w(TestWorld::Config{true, 0.25f, 12345});
    SceneObject& o = w.make("Dial");
    o.AddComponent<Rotation>();
    w.frame(4);  // a second: from z 5 at 20 degrees a second
    EXPECT_LT(test::DegreesFrom(o.transform().rotation(), {0, 0, 5 - 20}), 0.05f);
    // 15005 degrees at 20 a second: about 750 s.
    w.seconds(748.0f);
    // The clock stands at 749 s here, a little over a second before the end; two more seconds
    // carry it past.
    EXPECT_TRUE(w.engine().tweens().IsTweening(o));
    w.seconds(2.0f);
    EXPECT_FALSE(w.engine().tweens().IsTweening(o));
    EXPECT_LT(test::DegreesFrom(o.transform().rotation(), {0, 0, -15000}), 0.05f);
}

TEST(TimedTurn, ByTimeOrBySpeedAfterItsDelay) {
    struct Case {
        const char* axis;
        const char* timeOrSpeed;
        // thatValueTime is the duration in seconds for "time" and the rate in degrees per second
        // for "speed", so 45 degrees at 90 a second take 0.5 s.
        float value, thatValueTime, delay;
        float seconds;  // how long the turn takes
    };
    const Case cases[] = {
        {"y", "time", 90, 2, 0.5f, 2},
        {"x", "speed", -60, 30, 0, 2},      // 60 degrees at 30 a second
        {"Z", "Speed", 45, 90, 0.25f, 0.5f},  // case does not matter
        {"y", "TIME", 400, 4, 0, 4},        // no shortening
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " " + c.timeOrSpeed);
        TestWorld w(TestWorld::Config{true, 0.05f, 12345});
        SceneObject& o = w.make("Barrier");
        auto* m = o.AddComponent<moveTOO>();
        m->axis = c.axis;
        m->timeOrSpeed = c.timeOrSpeed;
        m->value = c.value;
        m->ThatValueTime = c.thatValueTime;
        m->delay = c.delay;
        Vec3 axis{0, 0, 0};
        // Turns the axis letter into a vector index: 'Z' becomes 'z', and 'z' - 'x' is 2.
        axis[std::tolower(c.axis[0]) - 'x'] = 1;
        // Takes a time since the world began, not a step: the frames already run are subtracted.
        auto at = [&](float t) { w.frame(static_cast<int>(std::lround(t / 0.05f)) - static_cast<int>(w.engine().clock().frameCount())); };
        if (c.delay > 0) {
            at(c.delay - 0.05f);
            EXPECT_EQ(o.transform().localRotation(), Quat(1, 0, 0, 0)) << "waits out its delay";
        }
        // Halfway tells the long way from the short one: 400 degrees must show 200 here, while a
        // shortened turn of 40 would show 20. The end alone could not, as 400 and 40 are the same
        // orientation.
        at(c.delay + c.seconds / 2);
        EXPECT_LT(test::DegreesFrom(o.transform().localRotation(), axis * (c.value / 2)), 0.05f);
        at(c.delay + c.seconds - 0.05f);
        EXPECT_TRUE(w.engine().tweens().IsTweening(o));
        at(c.delay + c.seconds + 0.05f);
        EXPECT_FALSE(w.engine().tweens().IsTweening(o));
        EXPECT_LT(test::DegreesFrom(o.transform().localRotation(), axis * c.value), 0.05f);
    }
}

// Each row spoils one setting and keeps the others valid, so a refusal can only come from that
// one. The message must name the object, so that the prop can be found in the scene.
TEST(TimedTurn, AnAuthoringMistakeTurnsNothing) {
    struct Case {
        const char* axis;
        const char* timeOrSpeed;
        float thatValueTime, delay;
    };
    const Case cases[] = {{"w", "time", 1, 0},    {"", "time", 1, 0},     {"y", "fast", 1, 0},
                          {"y", "speed", 0, 0},   {"y", "time", -1, 0},   {"y", "time", 1, -0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " " + c.timeOrSpeed);
        TestWorld w;
        SceneObject& o = w.make("Barrier");
        auto* m = o.AddComponent<moveTOO>();
        m->axis = c.axis;
        m->timeOrSpeed = c.timeOrSpeed;
        m->value = 90;
        m->ThatValueTime = c.thatValueTime;
        m->delay = c.delay;
        // The capture has to be closed before the next row opens its own, as GoogleTest allows one
        // stderr capture at a time.
        testing::internal::CaptureStderr();
        w.frame();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(w.engine().tweens().IsTweening(o));
        EXPECT_NE(err.find("Barrier"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace rm
