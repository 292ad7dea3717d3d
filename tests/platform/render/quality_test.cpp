// The picture quality preset: low on a software GL driver, high on a
// graphics card, or what the player asked for; high on a software driver
// without what that driver cannot do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "platform/render/gl_api.h"
#include "platform/render/quality.h"
#include "platform/render/texture_array.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

// Asks ChooseQuality for the starting preset from a driver's name and an optional request, then
// checks how the two presets differ.
TEST(Quality, SoftwareDriversStartLowGraphicsCardsHighAndAskingWins) {
    // An empty asked leaves the choice to the renderer name; a set value must win over it, in both
    // directions.
    struct Case {
        const char* renderer;
        std::optional<Quality> asked;
        Quality chosen;
    };
    // The Radeon name holds "LLVM" too, as radeonsi uses it for compiling shaders, yet must give
    // High. A match on "LLVM" alone would take that card for llvmpipe.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", {}, Quality::Low},
        {"softpipe", {}, Quality::Low},
        {"Google SwiftShader", {}, Quality::Low},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", {}, Quality::High},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", {}, Quality::High},
        {"", {}, Quality::High},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Quality::High, Quality::High},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", Quality::Low, Quality::Low},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseQuality(c.asked, c.renderer), c.chosen) << c.renderer;
    EXPECT_EQ(ParseQuality("low"), Quality::Low);
    EXPECT_EQ(ParseQuality("high"), Quality::High);
    // Parsing is case-sensitive, and an unknown word gives nullopt instead of a default, so a
    // caller can tell a bad word from a real choice.
    EXPECT_EQ(ParseQuality("Low"), std::nullopt);
    // Compared with each other, not with fixed numbers, so the map sizes can be tuned as long as
    // low stays smaller.
    EXPECT_LT(PresetFor(Quality::Low).shadowMapSize, PresetFor(Quality::High).shadowMapSize);
    EXPECT_EQ(PresetFor(Quality::Low).anisotropy, 1.0f);
    // Low draws its 3D view smaller and lights it more cheaply; high keeps the full look.
    EXPECT_LT(PresetFor(Quality::Low).renderScale, 1.0f);
    EXPECT_TRUE(PresetFor(Quality::Low).cheapLighting);
    EXPECT_EQ(PresetFor(Quality::High).renderScale, 1.0f);
    EXPECT_FALSE(PresetFor(Quality::High).cheapLighting);
}

// The two-argument PresetFor fits a preset to the driver: software drivers get anisotropy 1, which
// means off, while the shadow map keeps the size of the chosen quality.
TEST(Quality, SoftwareDriversKeepAnisotropyOffEvenOnHigh) {
    struct Case {
        const char* renderer;
        Quality quality;
        float anisotropy;
    };
    // Read from the preset, so the table below follows when high's value is tuned.
    const float highAniso = PresetFor(Quality::High).anisotropy;
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Quality::High, 1.0f},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Quality::Low, 1.0f},
        {"softpipe", Quality::High, 1.0f},
        {"Google SwiftShader", Quality::High, 1.0f},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", Quality::High, 1.0f},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", Quality::High, highAniso},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", Quality::High, highAniso},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", Quality::Low, 1.0f},
        {"", Quality::High, highAniso},
    };
    // If high asked for 1 itself, the graphics card rows and the software rows would expect the
    // same number and the table would prove nothing.
    ASSERT_GE(highAniso, 2.0f) << "high asks for anisotropic filtering where the driver can do it";
    for (const Case& c : cases) {
        const QualityPreset p = PresetFor(c.quality, c.renderer);
        EXPECT_EQ(p.anisotropy, c.anisotropy) << c.renderer << " on " << QualityName(c.quality);
        EXPECT_EQ(p.shadowMapSize, PresetFor(c.quality).shadowMapSize) << c.renderer << ": the shadows stay as asked";
    }
}

using QualityGl = GlTest;

// Creates real renderers and checks that the preset reaches the texture array and the settings.
TEST_F(QualityGl, TheLowPresetDropsAnisotropyAndShrinksTheShadowMap) {
    std::string why;
    auto low = Renderer::Create(window_->gles(), why, Quality::Low);
    ASSERT_TRUE(low) << why;
    EXPECT_EQ(low->quality(), Quality::Low);
    EXPECT_EQ(low->textures().anisotropy(), 1.0f);
    EXPECT_EQ(low->settings().shadowMapSize, PresetFor(Quality::Low).shadowMapSize);
    low.reset();

    auto high = Renderer::Create(window_->gles(), why, Quality::High);
    ASSERT_TRUE(high) << why;
    EXPECT_EQ(high->settings().shadowMapSize, PresetFor(Quality::High).shadowMapSize);
    // A range, because a driver may support less than the preset asks for; the preset is the
    // ceiling and 1 the floor.
    EXPECT_GE(high->textures().anisotropy(), 1.0f);
    EXPECT_LE(high->textures().anisotropy(), PresetFor(Quality::High).anisotropy);
    // glGetString returns null on an error, so the next line puts empty text in its place before
    // the name is examined.
    const auto* driver = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    if (IsSoftwareRenderer(driver ? driver : "")) {
        EXPECT_EQ(high->textures().anisotropy(), 1.0f) << driver;
    }
}

// Level 5 from the car in a 1280x720 window on the high preset, as a
// screenshot takes it: a grazing view down a long street, which once kept a
// software driver on one frame for minutes. On this machine's driver it
// simply has to finish.
TEST(QualityWindow, TheHighPresetDrawsLevelFiveFromTheCar) {
    // The last argument 0 keeps a value already set outside, so the test can still be run on a
    // real display. It has to come before the window is created, when SDL picks its video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig c;
    c.hidden = true;
    c.resizable = false;
    c.vsync = false;
    std::string why;
    auto window = GlWindow::Create(c, why);
    // A machine without OpenGL skips the test; once there is a context, a renderer that cannot be
    // built is a failure.
    if (!window) GTEST_SKIP() << "no OpenGL context: " << why;
    auto high = Renderer::Create(window->gles(), why, Quality::High);
    ASSERT_TRUE(high) << why;
    const glm::ivec2 size = window->drawableSize();

    TestWorld w;
    // Set before the scene loads, so that code reading them during the load or the first frames
    // finds level 5.
    w.game().i_CurrentLevel = 5;
    w.game().i_GameMode = 1;
    w.game().bus_Number = 3;
    ASSERT_TRUE(w.useScenes("assets/scenes"));
    ASSERT_TRUE(w.load("assets/scenes/GamePlay.json", 2));
    w.frame(2);
    const RenderStats stats = high->Render(&w.scene(), size);
    EXPECT_GT(stats.instances, 100) << "the street was drawn";
    const std::vector<unsigned char> px = ReadPixels(size);
    bool sky = false;
    for (int x = 0; x < size.x && !sky; x += 4) {
        // Four bytes a pixel, one row a sixth of the way down. At 1280x720 that is row 120, so x =
        // 4 starts at byte (120 * 1280 + 4) * 4 = 614416.
        const unsigned char* p = &px[(static_cast<std::size_t>(size.y / 6) * size.x + x) * 4];
        // Clearly blue, not just bright: red 120 with blue 165 passes, while a grey of 200 in both
        // fails.
        sky = p[2] > p[0] + 40 && p[2] > 150;
    }
    EXPECT_TRUE(sky) << "no sky above the street";
    // The renderer goes first, since its GL objects belong to the window's context.
    high.reset();
    window.reset();
}

}  // namespace
}  // namespace rm::test
