// The main menu as a player first sees it: a headless screenshot of the test
// drive shows the street under a blue sky, the red car ahead of the camera
// and the HUD, at the game's 1280x720.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/state/game_manager.h"
#include "tests/app/screenshot_support.h"

namespace rm {
namespace {

namespace fs = std::filesystem;
#ifdef RM_HAS_WINDOW
using test::Picture;
using test::Rgb;
#endif

// Runs the game once with --screenshot, reads the PNG back and looks for telltale colours in fixed
// regions of it. The exit code, the file and the 1280x720 size are asserted first, because the
// pixel checks mean nothing without them. Each colour check needs just one matching pixel in its
// region, so small changes to the drawing do not break it.
TEST(MainMenuScreenshot, ShowsTheTestDriveStreetCarAndHud) {
#ifndef RM_HAS_WINDOW
    GTEST_SKIP() << "this build has no window, so it takes no screenshots";
#else
    const fs::path dir = fs::path(::testing::TempDir()) / ("menu-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / "menu.png";
    GameManager::ResetToFirstUse();

    const test::Shot shot = test::RunScreenshot({"--screenshot", png.string(), "--data-dir", (dir / "data").string()});
    // Comes before the exit code check, so a machine without OpenGL skips the test rather than
    // failing it.
    if (shot.noGl()) GTEST_SKIP() << "no OpenGL context for a screenshot: " << shot.err;
    ASSERT_EQ(shot.code, 0) << shot.err;
    EXPECT_EQ(shot.err.find("no camera"), std::string::npos) << shot.err;
    ASSERT_TRUE(fs::exists(png)) << shot.err;

    const Picture pic(png.string());
    ASSERT_TRUE(pic.ok()) << "not a readable PNG: " << stbi_failure_reason();
    const int w = pic.width(), h = pic.height();
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    auto at = [&](int x, int y) { return pic.at(x, y); };
    auto anyIn = [&](int x0, int y0, int x1, int y1, auto&& test) { return pic.anyIn(x0, y0, x1, y1, test); };
    const Rgb first = at(0, 0);
    // One pixel that differs from the top-left corner is enough to rule out a blank frame.
    EXPECT_TRUE(anyIn(0, 0, w, h, [&](Rgb c) { return c.r != first.r || c.g != first.g || c.b != first.b; }))
        << "the whole frame is one colour";
    EXPECT_TRUE(anyIn(0, 0, w, h / 4, [](Rgb c) { return c.b > c.r + 60 && c.b > c.g + 30; }))
        << "no sky at the top of the frame";
    // At 1280x720 this is the middle third of the width, x 426 to 853, and rows 360 to 600. Red
    // must lead both green and blue by more than 100, which grey or white cannot do.
    EXPECT_TRUE(anyIn(w / 3, h / 2, 2 * w / 3, 5 * h / 6, [](Rgb c) { return c.r > c.g + 100 && c.r > c.b + 100; }))
        << "the red car is not in front of the chase camera";
    EXPECT_TRUE(anyIn(w / 3, 0, 2 * w / 3, h / 5, [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 90; }))
        << "no yellow title at the top";
    fs::remove_all(dir);
#endif
}

}  // namespace
}  // namespace rm
