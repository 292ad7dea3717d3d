// Back-and-forth props: each family's two ends, its wait before every way up,
// its speed, and the level read afresh at every leg.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ambient/swing_loops.h"
#include "tests/game/prop_checks.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

enum class Along { LocalY, LocalX };

struct Family {
    const char* name;
    void (*add)(SceneObject&);
    int level;
    Along along;
    float up, delay, down, speed;
};

// Where the prop stands, read as the family moves it.
float Reading(const SceneObject& o, Along along, float near) {
    if (along == Along::LocalY) return o.transform().localPosition().y;
    return test::NearestXTurn(o.transform().localRotation(), near);
}

// The value the loop gives t seconds after its first frame: wait, go up, come
// down, and again.
float Expected(const Family& f, float t) {
    const float travel = std::fabs(f.up - f.down) / f.speed;
    const float cycle = f.delay + 2 * travel;
    t = std::fmod(t, cycle);
    if (t < f.delay) return f.down;
    if (t < f.delay + travel) return f.down + (f.up - f.down) * (t - f.delay) / travel;
    return f.up + (f.down - f.up) * (t - f.delay - travel) / travel;
}

using test::Add;

const Family kFamilies[] = {
        {"loopro", Add<loopro>, 1, Along::LocalY, 12.75f, 2, 9.12f, 2},
        {"looproat", Add<looproat>, 1, Along::LocalX, -20, 0.5f, -70, 55},
        {"looproat1", Add<looproat1>, 1, Along::LocalX, -100, 0.5f, -160, 55},
        {"jack in level 3", Add<jack>, 3, Along::LocalY, -0.5f, 0.5f, -1.45f, 3},
        {"jack elsewhere", Add<jack>, 9, Along::LocalY, -0.5f, 0.5f, -1.4f, 3},
        {"jack1 in level 7", Add<jack1>, 7, Along::LocalY, 0.7f, 0.2f, -0.2f, 3},
        {"jack1 in level 6", Add<jack1>, 6, Along::LocalY, -0.2f, 0.2f, -1.3f, 3},
        {"jack1 elsewhere", Add<jack1>, 1, Along::LocalY, -0.5f, 0.3f, -1.25f, 3},
};

// Each turn lands on a frame edge, so a leg may run up to a frame long: allow
// two frames of travel, and two more for each cycle behind.
float Slack(const Family& f, float t, float dt) {
    const float cycle = f.delay + 2 * std::fabs(f.up - f.down) / f.speed;
    return (2 + 2 * std::floor(t / cycle)) * dt * f.speed + 0.02f;
}

TEST(SwingLoops, EachFamilyWaitsGoesUpAndComesBackForEver) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        TestWorld w;
        w.game().i_CurrentLevel = f.level;
        SceneObject& base = w.make("Crane");
        base.transform().SetLocalEulerAngles({0, 40, 0});  // local means local
        SceneObject& o = w.make("Arm", &base);
        // Authored where the way down ends.
        if (f.along == Along::LocalY) o.transform().SetLocalPosition({3, f.down, -2});
        else o.transform().SetLocalEulerAngles({f.down, 0, 0});
        f.add(o);
        const float travel = std::fabs(f.up - f.down) / f.speed;
        const float cycle = f.delay + 2 * travel;
        // Three cycles, eight samples each.
        const float dt = w.frameTime();
        int frames = 0;
        for (int step = 0; step < 24; ++step) {
            const int cyc = step / 8;
            const float part = static_cast<float>(step % 8) / 8.0f;
            const float t = cyc * cycle + part * cycle + 0.5f * dt;
            const int target = static_cast<int>(t / dt);
            w.frame(target - frames);
            frames = target;
            const float now = frames * dt;
            const float want = Expected(f, now);
            EXPECT_NEAR(Reading(o, f.along, want), want, Slack(f, now, dt)) << "at " << now << " s";
        }
        if (f.along == Along::LocalY) {
            EXPECT_FLOAT_EQ(o.transform().localPosition().x, 3);
            EXPECT_FLOAT_EQ(o.transform().localPosition().z, -2);
        }
    }
}

// A gate that rises and tilts at once: each loop hears only its own legs'
// ends, so neither cuts the other's leg short or starts it again.
TEST(SwingLoops, TwoLoopsOnOneObjectBothKeepLooping) {
    const Family& lift = kFamilies[0];  // loopro: up and down along y
    const Family& tilt = kFamilies[1];  // looproat: a turn about x
    TestWorld w;
    w.game().i_CurrentLevel = 1;
    SceneObject& o = w.make("Gate");
    o.transform().SetLocalPosition({0, lift.down, 0});
    o.transform().SetLocalEulerAngles({tilt.down, 0, 0});
    lift.add(o);
    tilt.add(o);
    const float dt = w.frameTime();
    // Two cycles of the slow lift, five of the quick tilt, read every quarter second.
    int frames = 0;
    for (int step = 1; step <= 48; ++step) {
        const int target = static_cast<int>((0.25f * step + 0.5f * dt) / dt);
        w.frame(target - frames);
        frames = target;
        const float now = frames * dt;
        for (const Family* f : {&lift, &tilt}) {
            const float want = Expected(*f, now);
            EXPECT_NEAR(Reading(o, f->along, want), want, Slack(*f, now, dt)) << f->name << " at " << now << " s";
        }
    }
}

TEST(SwingLoops, TheLevelIsReadAtEveryLeg) {
    TestWorld w;
    w.game().i_CurrentLevel = 2;
    SceneObject& o = w.make("Jack");
    o.transform().SetLocalPosition({0, -1.25f, 0});
    o.AddComponent<jack1>();
    // Level 2: wait 0.3 s, up to -0.5 at 3 a second (0.25 s).
    w.seconds(0.45f);
    EXPECT_NEAR(o.transform().localPosition().y, -0.5f + 3 * (0.45f - 0.55f), 0.06f);
    // The level changes on the way up: the way down already takes level 7's end.
    w.game().i_CurrentLevel = 7;
    w.seconds(0.15f);
    EXPECT_NEAR(o.transform().localPosition().y, -0.5f + 3 * 0.05f, 0.06f);
    w.seconds(0.1f);  // -0.5 to -0.2 is 0.1 s
    EXPECT_NEAR(o.transform().localPosition().y, -0.2f, 0.06f);
    // Then level 7's wait of 0.2 s and its way up to 0.7 (0.3 s).
    w.seconds(0.1f);
    EXPECT_NEAR(o.transform().localPosition().y, -0.2f, 1e-4f);
    w.seconds(0.25f);
    EXPECT_NEAR(o.transform().localPosition().y, -0.2f + 3 * 0.2f, 0.06f);
    w.seconds(0.1f);
    EXPECT_NEAR(o.transform().localPosition().y, 0.7f, 0.06f);
}

TEST(SwingLoops, StandStillWhileTheGameIsFrozen) {
    TestWorld w;
    SceneObject& o = w.make("Gate");
    o.transform().SetLocalPosition({0, 9.12f, 0});
    o.AddComponent<loopro>();
    w.seconds(3.0f);
    const float y = o.transform().localPosition().y;
    EXPECT_GT(y, 9.5f);
    w.engine().SetTimeScale(0);
    w.seconds(10.0f);
    EXPECT_EQ(o.transform().localPosition().y, y);
}

}  // namespace
}  // namespace rm
