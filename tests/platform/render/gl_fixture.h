#pragma once
// One small offscreen window and renderer for the whole test binary, and
// pixel helpers. Without an OpenGL context the tests skip with the reason.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"

namespace rm::test {

struct Rgb {
    int r, g, b;
    bool reddish() const { return r > 90 && r > 2 * g && r > 2 * b; }
    bool greenish() const { return g > 90 && g > 2 * r && g > 2 * b; }
    bool black() const { return r < 8 && g < 8 && b < 8; }
    bool white() const { return r > 200 && g > 200 && b > 200; }
    int luminance() const { return (r * 3 + g * 6 + b) / 10; }
};

class GlTest : public ::testing::Test {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 90;

    static void SetUpTestSuite();
    void SetUp() override;

    // Draws the scene and reads the frame back.
    RenderStats Draw(Scene& scene);
    Rgb At(int x, int y) const;   // pixel, origin top-left
    int Count(bool (*test)(const Rgb&), int x0 = 0, int y0 = 0, int x1 = kWidth, int y1 = kHeight) const;
    Renderer& renderer() { return *renderer_; }

protected:
    static std::unique_ptr<GlWindow> window_;
    static std::unique_ptr<Renderer> renderer_;
    static std::string why_;
    std::vector<unsigned char> pixels_;
};

}  // namespace rm::test
