// Headless screenshots at the game's 1280x720: the test drive shows the
// street under a blue sky, the red car ahead of the camera and the HUD; the
// main menu opens on the privacy panel on a fresh install, and on the street
// with the title and Play once it is answered.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/state/game_manager.h"
#include "platform/settings/sqlite_settings.h"
#include "tests/app/window/screenshot_support.h"

namespace rm {
namespace {

namespace fs = std::filesystem;
#ifdef RM_HAS_WINDOW
using test::Picture;
using test::Rgb;

// An empty folder of this run's own for the pictures and the store.
fs::path FreshDir(const std::string& name) {
    // The process id keeps two runs on one machine out of each other's folder. Ids get reused, so
    // whatever an older run left under the same name is removed before the folder is made.
    const fs::path dir = fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
#endif

TEST(TestDriveScreenshot, ShowsTheStreetCarAndHud) {
#ifndef RM_HAS_WINDOW
    GTEST_SKIP() << "this build has no window, so it takes no screenshots";
#else
    const fs::path dir = FreshDir("drive-shot");
    const fs::path png = dir / "menu.png";
    // RunApp runs inside the test process, so game state left by an earlier test would otherwise
    // carry over into this one.
    GameManager::ResetToFirstUse();

    const test::Shot shot = test::RunScreenshot({"--screenshot", png.string(), "--data-dir", (dir / "data").string(), "--scenes",
                                                 test::kTestDriveScenes});
    // This has to come before the check on the exit code: a machine with no GL driver also ends
    // with code 1, and that should skip the test, not fail it.
    if (shot.noGl()) GTEST_SKIP() << "no OpenGL context for a screenshot: " << shot.err;
    ASSERT_EQ(shot.code, 0) << shot.err;
    EXPECT_EQ(shot.err.find("no camera"), std::string::npos) << shot.err;
    ASSERT_TRUE(fs::exists(png)) << shot.err;

    const Picture pic(png.string());
    // Stop here if decoding failed, because at() reads the pixel buffer without checking it.
    ASSERT_TRUE(pic.ok()) << "not a readable PNG: " << stbi_failure_reason();
    const int w = pic.width(), h = pic.height();
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    auto at = [&](int x, int y) { return pic.at(x, y); };
    auto anyIn = [&](int x0, int y0, int x1, int y1, auto&& test) { return pic.anyIn(x0, y0, x1, y1, test); };
    const Rgb first = at(0, 0);
    // One pixel that differs from the top left corner is enough to rule out a blank frame.
    EXPECT_TRUE(anyIn(0, 0, w, h, [&](Rgb c) { return c.r != first.r || c.g != first.g || c.b != first.b; }))
        << "the whole frame is one colour";
    EXPECT_TRUE(anyIn(0, 0, w, h / 4, [](Rgb c) { return c.b > c.r + 60 && c.b > c.g + 30; }))
        << "no sky at the top of the frame";
    // At 1280x720 this is x 426 to 852 and y 360 to 599, the middle third just below the centre.
    // Red must lead both other channels by more than 100, so grey road or white paint does not
    // count.
    EXPECT_TRUE(anyIn(w / 3, h / 2, 2 * w / 3, 5 * h / 6, [](Rgb c) { return c.r > c.g + 100 && c.r > c.b + 100; }))
        << "the red car is not in front of the chase camera";
    EXPECT_TRUE(anyIn(w / 3, 0, 2 * w / 3, h / 5, [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 90; }))
        << "no yellow title at the top";
    fs::remove_all(dir);
#endif
}

TEST(MainMenuScreenshot, FirstThePrivacyPanelThenTheStreetTitleAndPlay) {
#ifndef RM_HAS_WINDOW
    GTEST_SKIP() << "this build has no window, so it takes no screenshots";
#else
    const fs::path dir = FreshDir("main-menu-shot");
    const std::string data = (dir / "data").string();
    // Both calls share one data folder while the in-memory state is reset each time, so the second
    // run knows of the first only through what was stored on disk.
    auto take = [&](const char* name, const char* frames) {
        GameManager::ResetToFirstUse();
        const fs::path png = dir / name;
        const test::Shot shot = test::RunScreenshot({"--screenshot", png.string(), "--data-dir", data, "--frames", frames});
        return std::pair{shot, png};
    };
    auto [first, firstPng] = take("first.png", "30");
    if (first.noGl()) GTEST_SKIP() << "no OpenGL context for a screenshot: " << first.err;
    ASSERT_EQ(first.code, 0) << first.err;
    const Picture panel(firstPng.string());
    ASSERT_TRUE(panel.ok());
    const int w = panel.width(), h = panel.height();
    auto whitish = [](Rgb c) { return c.r > 225 && c.g > 225 && c.b > 220; };
    auto orange = [](Rgb c) { return c.r > 220 && c.g > 120 && c.g < 190 && c.b < 60; };
    // Just below the middle: the panel's white face, or the road once it has gone.
    const int cy = h * 58 / 100;
    // With h at 720, cy is 417, so this looks at the 40 pixel square x 620 to 659, y 397 to 436.
    EXPECT_TRUE(panel.anyIn(w / 2 - 20, cy - 20, w / 2 + 20, cy + 20, whitish)) << "no privacy panel in the middle";
    EXPECT_TRUE(panel.anyIn(w / 3, h / 5, 2 * w / 3, h / 3, orange)) << "no orange band on the panel";

    // No skip for a missing GL driver here: the first run has already shown that a context can be
    // made.
    auto [later, laterPng] = take("later.png", "300");
    ASSERT_EQ(later.code, 0) << later.err;
    const Picture menu(laterPng.string());
    ASSERT_TRUE(menu.ok());
    // The same square as before, now with the opposite demand: a single near-white pixel in it
    // fails the test.
    EXPECT_FALSE(menu.anyIn(w / 2 - 20, cy - 20, w / 2 + 20, cy + 20, whitish)) << "the panel came back";
    EXPECT_TRUE(menu.anyIn(0, 0, w, h / 10, [](Rgb c) { return c.b > c.r + 60 && c.b > c.g + 20; }))
        << "no sky at the top of the frame";
    EXPECT_TRUE(menu.anyIn(w / 3, h / 20, 2 * w / 3, h / 5, [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 90; }))
        << "no yellow title at the top";
    EXPECT_TRUE(menu.anyIn(w / 8, h / 4, w / 2, h / 2, orange)) << "no orange Play button on the left";
    fs::remove_all(dir);
#endif
}

TEST(QualityScreenshot, TheStoredQualityDrawsUnlessTheFlagSaysOtherwise) {
#ifndef RM_HAS_WINDOW
    GTEST_SKIP() << "this build has no window, so it takes no screenshots";
#else
    struct Case {
        const char* stored;   // OPTION_QUALITY, or null for none
        const char* flag;     // --quality, or null
        const char* drawn;    // what the screenshot says it drew at; null: the driver's choice
        bool refused = false;
    };
    // Read a row as stored, flag, drawn: with "low" stored and "high" on the command line, "high"
    // is drawn. The "ultra" row has no drawn value, so only its settings message is checked.
    const Case cases[] = {
        {"high", nullptr, "high"},
        {"low", nullptr, "low"},
        {"low", "high", "high"},
        {"high", "low", "low"},
        {"ultra", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + (c.flag ? c.flag : "-"));
        // A new folder for each case, so no case reads the quality stored by the one before.
        const fs::path dir = FreshDir("quality-shot");
        {
            // The inner block ends the store's life before the app opens the same data folder.
            auto store = SqliteSettings::Open((dir / "data").string());
            ASSERT_TRUE(store.store);
            store.store->SetString("OPTION_QUALITY", c.stored);
        }
        GameManager::ResetToFirstUse();
        std::vector<std::string> args{"--screenshot", (dir / "shot.png").string(), "--data-dir", (dir / "data").string(),
                                      "--scenes", test::kTestDriveScenes, "--frames", "1"};
        if (c.flag) args.insert(args.end(), {"--quality", c.flag});
        const test::Shot shot = test::RunScreenshot(args);
        if (shot.noGl()) GTEST_SKIP() << "no OpenGL context for a screenshot: " << shot.err;
        ASSERT_EQ(shot.code, 0) << shot.err;
        if (c.drawn) {
            EXPECT_NE(shot.err.find(std::string(c.drawn) + " quality)"), std::string::npos) << shot.err;
        }
        const bool told = shot.err.find("settings: OPTION_QUALITY holds \"ultra\", not \"auto\", \"low\" or \"high\"; "
                                        "the default \"auto\" is used") != std::string::npos;
        // Compared both ways: the message must appear for "ultra" and must be absent for every
        // accepted value.
        EXPECT_EQ(told, c.refused) << shot.err;
        fs::remove_all(dir);
    }
#endif
}

}  // namespace
}  // namespace rm
