#include "tests/platform/render/gl_fixture.h"

#include <cstdlib>

#include <SDL2/SDL.h>

namespace rm::test {

std::unique_ptr<GlWindow> GlTest::window_;
// Defined after window_ and so destroyed before it, while the window still exists.
std::unique_ptr<Renderer> GlTest::renderer_;
std::string GlTest::why_;

void GlTest::SetUpTestSuite() {
    if (renderer_ || !why_.empty()) return;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig c;
    c.width = kWidth;
    c.height = kHeight;
    c.hidden = true;
    c.resizable = false;
    c.vsync = false;
    window_ = GlWindow::Create(c, why_);
    if (window_) {
        // The full look is what these tests judge, whatever the driver does
        // well; the frames here are small enough for any driver.
        renderer_ = Renderer::CreateWithPreset(window_->gles(), why_, Quality::High, PresetFor(Quality::High));
        if (renderer_) renderer_->settings().shadows = false;   // keeps colours easy to judge
    }
    if (!renderer_ && why_.empty()) why_ = "no renderer";
}

void GlTest::SetUp() {
    if (!renderer_) GTEST_SKIP() << "no OpenGL context: " << why_;
    window_->MakeCurrent();
    // Each test starts from the default look, without shadows.
    renderer_->settings() = RenderSettings{};
    renderer_->settings().shadows = false;
}

RenderStats GlTest::Draw(Scene& scene) {
    const RenderStats s = renderer_->Render(&scene, {kWidth, kHeight});
    pixels_ = ReadPixels({kWidth, kHeight});
    return s;
}

Rgb GlTest::At(int x, int y) const {
    // Four bytes per pixel, rows from the top: (2, 1) starts at (160 + 2) × 4 = 648.
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

int GlTest::Count(bool (*test)(const Rgb&), int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(At(x, y));
    return n;
}

}  // namespace rm::test
