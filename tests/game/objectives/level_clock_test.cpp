// The level countdown: its counting, its stop at zero and its text; and the
// count-up clock's text.
#include <gtest/gtest.h>

#include "game/objectives/level_clock.h"
#include "platform/hud/hud_items.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

struct Countdown {
    TestWorld w;
    SceneObject* clock;
    explicit Countdown(float frameTime = 1.0f / 60.0f) : w(TestWorld::Config{true, frameTime, 12345}) {
        clock = &w.make("TimerText");
        clock->AddComponent<TextMesh>();
        clock->AddComponent<TimeHandler>()->timer = clock;
    }
    void set(float m, float s, float h) {
        GameManager& g = w.game();
        g.f_Munites = m;
        g.f_Seconds = s;
        g.f_Miliseconds = h;
        g.b_IsTimeEnable = true;
    }
    std::string text() { return clock->GetComponent<TextMesh>()->text; }
};

TEST(Countdown, CountsSecondsMinutesAndHundredths) {
    struct Case {
        float frameTime;
        float m, s, h;            // before the frame
        float mAfter, sAfter, hAfter;
    };
    const Case cases[] = {
        {0.03f, 0, 1, 0, 0, 0, 97},       // a new second starts full and falls
        {0.03f, 2, 0, 0, 1, 59, 97},      // a new minute
        {0.03f, 1, 20, 50, 1, 20, 47},    // 3 hundredths a 0.03 s frame
        {0.3f, 0, 5, 10, 0, 5, -20},      // a long frame drives them below zero...
        {0.03f, 0, 5, -20, 0, 4, 97},     // ...and the next one starts a new second
        {0.03f, 0, 75, 0, 0, 74, 97},     // a bonus may lift the seconds past 59
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m << ":" << c.s << ":" << c.h);
        Countdown cd(c.frameTime);
        cd.set(c.m, c.s, c.h);
        cd.w.frame();
        EXPECT_EQ(cd.w.game().f_Munites, c.mAfter);
        EXPECT_EQ(cd.w.game().f_Seconds, c.sAfter);
        EXPECT_NEAR(cd.w.game().f_Miliseconds, c.hAfter, 1e-3f);
        EXPECT_FALSE(cd.w.game().gameover);
    }
}

TEST(Countdown, EndsTheRunWhenTheLastHundredthsRunOut) {
    Countdown cd(0.03f);
    cd.set(0, 1, 0);
    cd.w.frame();
    EXPECT_EQ(cd.text(), "0:0:97");
    int frames = 1;
    while (!cd.w.game().gameover && frames < 100) {
        cd.w.frame();
        ++frames;
    }
    // 100 hundredths at 3 a frame: the frame that takes them below 1.
    EXPECT_EQ(frames, 34);
    EXPECT_TRUE(cd.w.game().b_IsGameOver);
    EXPECT_FALSE(cd.w.game().b_IsTimeEnable);
    const std::string last = cd.text();
    cd.w.game().b_IsTimeEnable = true;  // stays stopped until set-up clears the flag
    cd.w.frame(5);
    EXPECT_EQ(cd.text(), last);
    EXPECT_EQ(cd.w.game().f_Seconds, 0);
}

TEST(Countdown, HoldsWhileTheGameIsFrozenOrTheClockIsOff) {
    Countdown cd;
    cd.set(1, 10, 50);
    cd.w.engine().SetTimeScale(0);
    cd.w.frame(30);
    EXPECT_EQ(cd.w.game().f_Miliseconds, 50);
    EXPECT_EQ(cd.text(), "1:10:50");  // still written, standing still
    cd.w.engine().SetTimeScale(1);
    cd.w.game().b_IsTimeEnable = false;
    cd.clock->GetComponent<TextMesh>()->text.clear();
    cd.w.frame(30);
    EXPECT_EQ(cd.w.game().f_Miliseconds, 50);
    EXPECT_EQ(cd.text(), "");
}

TEST(Countdown, TextShowsShortestNumbersAndWholeHundredthsInWhite) {
    struct Case {
        float m, s, h;
        const char* text;
    };
    for (const Case c : {Case{1, 5, 42.9f, "1:5:42"}, Case{0, 59, 100, "0:59:100"}, Case{2, 64, 3, "2:64:3"},
                         Case{0, 0, -0.5f, "0:0:0"}, Case{0, 0, -1.7f, "0:0:-1"}, Case{1.5f, 0.25f, 7, "1.5:0.25:7"},
                         Case{-1, 59, 99, "-1:59:99"}}) {
        char buf[64];
        const int n = FormatCountdown(buf, sizeof buf, c.m, c.s, c.h);
        EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)), c.text);
    }
    Countdown cd;
    cd.clock->GetComponent<TextMesh>()->color = Color::Red();
    cd.set(1, 5, 60);
    cd.w.frame();
    EXPECT_EQ(cd.text(), "1:5:58");
    EXPECT_EQ(cd.clock->GetComponent<TextMesh>()->color, Color::White());
}

TEST(CountUpClock, ShowsMinutesSecondsAndHundredthsSinceItStarted) {
    struct Case {
        float elapsed;
        int minutes, seconds, fraction;
        const char* text;
    };
    for (const Case c : {Case{125.256f, 2, 5, 25, "02 : 05 : 25"}, Case{3.5f, 0, 3, 50, "00 : 03 : 50"},
                         Case{3725.125f, 62, 5, 12, "62 : 05 : 12"}}) {
        SCOPED_TRACE(c.text);
        TestWorld w;
        SceneObject& o = w.make("Clock");
        o.AddComponent<TextLabel>();
        Timer* t = o.AddComponent<Timer>();
        t->timerLabel = &o;
        w.frame();
        EXPECT_EQ(o.GetComponent<TextLabel>()->text, "00 : 00 : 00");
        // Started that long ago, as of the next frame.
        t->starttime = static_cast<float>(w.engine().clock().time() + w.frameTime()) - c.elapsed;
        w.frame();
        EXPECT_EQ(t->minutes, c.minutes);
        EXPECT_EQ(t->seconds, c.seconds);
        EXPECT_EQ(t->fraction, c.fraction);
        EXPECT_EQ(o.GetComponent<TextLabel>()->text, c.text);
    }
}

}  // namespace
}  // namespace rm
