// A headless screenshot of the test drive shows the street under a blue sky,
// the red car ahead of the camera and the HUD, at the game's 1280x720.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "game/state/game_manager.h"

#ifdef RM_HAS_WINDOW
#include <stb/stb_image.h>
#endif

namespace rm {
namespace {

namespace fs = std::filesystem;

struct Shot {
    int code = 0;
    std::string err;
};

Shot RunScreenshot(const fs::path& png, const fs::path& data, const fs::path& scenes) {
    std::vector<std::string> args{"ride-missions", "--headless", "--screenshot", png.string(),
                                  "--data-dir", data.string(), "--scenes", scenes.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Shot s;
    s.code = RunApp(static_cast<int>(argv.size()), argv.data());
    ::testing::internal::GetCapturedStdout();
    s.err = ::testing::internal::GetCapturedStderr();
    return s;
}

TEST(TestDriveScreenshot, ShowsTheStreetCarAndHud) {
#ifndef RM_HAS_WINDOW
    GTEST_SKIP() << "this build has no window, so it takes no screenshots";
#else
    const fs::path dir = fs::path(::testing::TempDir()) / ("menu-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / "menu.png";
    GameManager::ResetToFirstUse();

    const Shot shot = RunScreenshot(png, dir / "data", fs::path(RM_SOURCE_DIR) / "tests/app/scenes");
    // A machine with no GL driver fails while making the context, before any frame is saved.
    if (shot.code == 1 && shot.err.rfind("screenshot: ", 0) == 0 && shot.err.find("saved") == std::string::npos)
        GTEST_SKIP() << "no OpenGL context for a screenshot: " << shot.err;
    ASSERT_EQ(shot.code, 0) << shot.err;
    EXPECT_EQ(shot.err.find("no camera"), std::string::npos) << shot.err;
    ASSERT_TRUE(fs::exists(png)) << shot.err;

    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(png.string().c_str(), &w, &h, &channels, 3),
                                                           stbi_image_free);
    ASSERT_NE(pixels, nullptr) << "not a readable PNG: " << stbi_failure_reason();
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);

    struct Rgb {
        int r, g, b;
    };
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * w + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    auto anyIn = [&](int x0, int y0, int x1, int y1, auto&& test) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(at(x, y))) return true;
        return false;
    };
    const Rgb first = at(0, 0);
    EXPECT_TRUE(anyIn(0, 0, w, h, [&](Rgb c) { return c.r != first.r || c.g != first.g || c.b != first.b; }))
        << "the whole frame is one colour";
    EXPECT_TRUE(anyIn(0, 0, w, h / 4, [](Rgb c) { return c.b > c.r + 60 && c.b > c.g + 30; }))
        << "no sky at the top of the frame";
    EXPECT_TRUE(anyIn(w / 3, h / 2, 2 * w / 3, 5 * h / 6, [](Rgb c) { return c.r > c.g + 100 && c.r > c.b + 100; }))
        << "the red car is not in front of the chase camera";
    EXPECT_TRUE(anyIn(w / 3, 0, 2 * w / 3, h / 5, [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 90; }))
        << "no yellow title at the top";
    fs::remove_all(dir);
#endif
}

}  // namespace
}  // namespace rm
