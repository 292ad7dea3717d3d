// The window's frame rate, on a made-up clock: the pacer's sleeps move it,
// and each frame's own work moves it by what the test says.
#include <gtest/gtest.h>

#include "app/frame_pacer.h"

namespace rm {
namespace {

struct FakeClock {
    double now = 100;
    double slept = 0;
    FramePacer pacer{[this] { return now; }, [this](double s) {
                         slept += s;
                         now += s;
                     }};
    // Runs frames that each take work seconds; returns the seconds they spanned.
    double Run(int frames, double work, double frameSeconds) {
        const double start = now;
        for (int i = 0; i < frames; ++i) {
            now += work;
            pacer.EndFrame(frameSeconds);
        }
        return now - start;
    }
};

TEST(FramePacer, HoldsTheTargetAndSixtyWhenTheGameSetsNone) {
    struct Case {
        int target;
        double work;
        double fps;
    };
    const Case cases[] = {
        {0, 0.002, 60},    // no target: 60, however fast a frame draws
        {-1, 0.0, 60},
        {30, 0.004, 30},   // the main menu's 30 holds
        {60, 0.016, 60},   // vsync already waited nearly all of it
        {144, 0.001, 144},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        const double spanned = clock.Run(600, c.work, FramePacer::FrameSeconds(c.target));
        EXPECT_NEAR(600 / spanned, c.fps, c.fps * 0.01) << "target " << c.target;
    }
}

TEST(FramePacer, ASlowFrameIsNotMadeUpForWithARush) {
    FakeClock clock;
    const double frame = FramePacer::FrameSeconds(60);
    clock.Run(10, 0.001, frame);
    clock.Run(1, 0.5, frame);   // half a second stuck loading
    const double before = clock.slept;
    const double spanned = clock.Run(60, 0.001, frame);
    EXPECT_NEAR(spanned, 1.0, frame) << "the next second still holds 60 frames";
    EXPECT_GT(clock.slept, before);
}

TEST(FramePacer, FramesSlowerThanTheTargetNeverSleep) {
    FakeClock clock;
    clock.Run(100, 0.05, FramePacer::FrameSeconds(60));
    EXPECT_EQ(clock.slept, 0);
}

}  // namespace
}  // namespace rm
