// HUD items keep to their corners at any window shape: the game's own
// screenshots of a square anchored to each corner and one to the centre, at
// 16:9, 4:3 and a phone held upright; and a scene with no camera shows words,
// not a black screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/state/game_manager.h"
#include "tests/app/window/screenshot_support.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

// Gives a test its own empty folder for pictures and game data, and removes it when the test ends.
// The tests below create one, have the game write a PNG into it and then check pixels of that PNG.
// One works out where each anchored square should fall from the window size, the other looks for
// light pixels where the missing-camera message belongs. The folder is named after the process and
// the running test, so a ShotDir has to be created inside a test body.
struct ShotDir {
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("anchor-shot-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ShotDir() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        GameManager::ResetToFirstUse();
    }
    // Runs on an early return too, so a failed ASSERT or a skip still clears the folder.
    ~ShotDir() { fs::remove_all(dir); }
};

TEST(HudAnchorScreenshot, CornersAndCentreHoldAtWideSquareAndUprightWindows) {
#ifndef RM_HAS_WINDOW
    GTEST_SKIP() << "this build has no window, so it takes no screenshots";
#else
    struct Size {
        int w, h;
    };
    struct Square {
        const char* name;
        float x, y;   // anchor point: -1 left / bottom, 1 right / top
        float dx, dy; // offset in HUD units
        // The bounds are loose enough to allow small shifts in shade, yet no colour passes the
        // test of two squares.
        bool (*colour)(test::Rgb);
    };
    const Square squares[] = {
        {"bottom-left red", -1, -1, 0.75f, 0.75f, [](test::Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }},
        {"bottom-right green", 1, -1, -0.75f, 0.75f, [](test::Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }},
        {"top-right blue", 1, 1, -0.75f, -0.75f, [](test::Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; }},
        {"top-left white", -1, 1, 0.75f, -0.75f, [](test::Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }},
        {"centre yellow", 0, 0, 0, 0, [](test::Rgb c) { return c.r > 200 && c.g > 200 && c.b < 60; }},
    };
    ShotDir d;
    // The label, such as 1024x768, serves as the --size value, the file name and the prefix of
    // failure messages.
    for (const Size size : {Size{1280, 720}, Size{1024, 768}, Size{480, 700}}) {
        const std::string label = std::to_string(size.w) + "x" + std::to_string(size.h);
        const fs::path png = d.dir / (label + ".png");
        const test::Shot shot = test::RunScreenshot({"--screenshot", png.string(), "--size", label, "--scenes",
                                                     TestWorld::SourcePath("tests/scenes/hud/anchors"), "--data-dir",
                                                     (d.dir / "data").string()});
        if (shot.noGl()) GTEST_SKIP() << "no OpenGL context for a screenshot: " << shot.err;
        ASSERT_EQ(shot.code, 0) << shot.err;
        const test::Picture pic(png.string());
        ASSERT_TRUE(pic.ok());
        ASSERT_EQ(pic.width(), size.w);
        ASSERT_EQ(pic.height(), size.h);
        // The HUD is 10 units high at any window size, so a unit is 72 pixels at 720 high and 70
        // at 700.
        const float perUnit = static_cast<float>(size.h) / 10.0f;
        // Half the height is 5 units and the width follows the window's shape: about 8.89 units at
        // 1280x720, but only about 3.43 at 480x700.
        const float halfWidth = 5.0f * static_cast<float>(size.w) / static_cast<float>(size.h);
        for (const Square& s : squares) {
            // The square's centre in pixels, and a box a fifth of a unit around it.
            const float hx = s.x * halfWidth + s.dx, hy = s.y * 5.0f + s.dy;
            // For the bottom-left square at 1280x720, hx is about -8.14 units, or 586 pixels left
            // of the middle column 640, giving about 54.
            const int px = static_cast<int>(static_cast<float>(size.w) / 2 + hx * perUnit);
            // HUD y grows upwards while picture rows grow downwards, hence the minus: hy of -4.25
            // at 720 high gives row 360 + 306 = 666.
            const int py = static_cast<int>(static_cast<float>(size.h) / 2 - hy * perUnit);
            const int r = static_cast<int>(perUnit * 0.2f);
            int hits = 0;
            for (int y = py - r; y <= py + r; ++y)
                for (int x = px - r; x <= px + r; ++x) hits += s.colour(pic.at(x, y)) ? 1 : 0;
            // Every pixel of the box must have the square's colour; at 720 high r is 14, so that
            // is 29 x 29 = 841 pixels. A square that is shifted or shrunk so that it no longer
            // covers the box fails.
            EXPECT_EQ(hits, (2 * r + 1) * (2 * r + 1)) << label << ": " << s.name << " is not at (" << px << ", " << py << ")";
        }
        // Nothing of any square strays out to the middle of an edge.
        EXPECT_FALSE(pic.anyIn(size.w / 2 - 5, 0, size.w / 2 + 5, size.h / 8, [](test::Rgb c) { return c.r + c.g + c.b > 30; }))
            << label;
    }
#endif
}

TEST(HudAnchorScreenshot, ASceneWithNoCameraSaysSoInsteadOfBlack) {
#ifndef RM_HAS_WINDOW
    GTEST_SKIP() << "this build has no window, so it takes no screenshots";
#else
    ShotDir d;
    const fs::path png = d.dir / "none.png";
    const test::Shot shot = test::RunScreenshot({"--screenshot", png.string(), "--size", "640x360", "--scenes",
                                                 TestWorld::SourcePath("tests/state/scenes"), "--data-dir",
                                                 (d.dir / "data").string()});
    if (shot.noGl()) GTEST_SKIP() << "no OpenGL context for a screenshot: " << shot.err;
    ASSERT_EQ(shot.code, 0) << shot.err;
    // The run still ends with code 0 here; the missing camera is reported on the error stream and
    // in the picture.
    EXPECT_NE(shot.err.find("shows \"No camera\""), std::string::npos) << shot.err;
    const test::Picture pic(png.string());
    ASSERT_TRUE(pic.ok());
    auto light = [](test::Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150; };
    EXPECT_TRUE(pic.anyIn(220, 150, 420, 200, light)) << "no words in the middle";
    // The top quarter must hold no light pixel, so a frame that is light all over cannot pass for
    // the message.
    EXPECT_FALSE(pic.anyIn(0, 0, 640, 90, light)) << "words where none belong";
#endif
}

}  // namespace
}  // namespace rm
