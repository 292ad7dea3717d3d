// A script watched in the window rides exactly as it does headless, however
// slowly the window's frames come: every frame is the script's own fixed step
// of game time, and the window only holds the frames to real time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/frame_pacer.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "tests/support/test_world.h"
#ifdef RM_HAS_WINDOW
#include "app/window/window_app.h"
#endif

namespace rm {
namespace {

namespace fs = std::filesystem;

// Two rides on the car's buttons, with where the car ended and how fast.
constexpr const char* kRide =
    "load 0\nframes 5\ndrive Cone 20\ndump Player\ndrive Behind 30\ndump Player\n";

struct Ride {
    int code = -1;
    std::string out;
    double gameTime = 0;
    std::uint64_t frames = 0;
};

AppOptions RideOptions(const fs::path& dir, const std::string& store) {
    AppOptions o;
    const fs::path script = dir / "ride.rms";
    std::ofstream(script) << kRide;
    o.script = script.string();
    o.scenesDir = TestWorld::SourcePath("tests/app/yard");
    o.dataDir = (dir / store).string();
    // A small window draws quickly; what is drawn plays no part in the ride.
    o.width = 160;
    o.height = 96;
    return o;
}

TEST(WatchedScript, RidesTheSameFixedStepsInTheWindowAsHeadless) {
#ifndef RM_HAS_WINDOW
    GTEST_SKIP() << "this build has no window";
#else
    const fs::path dir = fs::path(::testing::TempDir()) / ("watched-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    auto play = [&](bool windowed, const std::string& store, double frameTakes) {
        GameManager::ResetToFirstUse();
        AppOptions o = RideOptions(dir, store);
        o.headless = !windowed;
        std::ostringstream err;
        auto engine = MakeEngine(o, err);
        EXPECT_TRUE(engine) << err.str();
        Ride r;
        if (!engine || !StartGame(*engine, o, err)) return r;
        if (!windowed) {
            std::ostringstream out;
            r.code = RunHeadless(*engine, o, out, err);
            r.out = out.str();
        } else {
            // A made-up clock on which each frame takes frameTakes seconds,
            // slower than a frame of the game: the pacer never sleeps.
            double now = 0;
            FramePacer slow([&now, frameTakes] { return now += frameTakes; }, [](double) {});
            ::testing::internal::CaptureStdout();
            r.code = RunWindowed(*engine, o, [] {
                ADD_FAILURE() << "the window did not open; ran headless";
                return -1;
            }, std::move(slow));
            r.out = ::testing::internal::GetCapturedStdout();
        }
        r.gameTime = engine->clock().time();
        r.frames = engine->clock().frameCount();
        return r;
    };

    const Ride headless = play(false, "headless", 0);
    ASSERT_EQ(headless.code, 0) << headless.out;
    ASSERT_NE(headless.out.find("drive Cone: reached"), std::string::npos) << headless.out;
    for (const double frameTakes : {0.1, 0.25}) {
        SCOPED_TRACE(frameTakes);
        const Ride watched = play(true, "watched-" + std::to_string(frameTakes), frameTakes);
        EXPECT_EQ(watched.code, 0);
        EXPECT_EQ(watched.out, headless.out);
        EXPECT_EQ(watched.frames, headless.frames);
        EXPECT_DOUBLE_EQ(watched.gameTime, headless.gameTime) << "every frame a step of 1/60 s";
    }
    fs::remove_all(dir);
#endif
}

}  // namespace
}  // namespace rm
