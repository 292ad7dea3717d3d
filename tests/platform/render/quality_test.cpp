// The picture quality preset: low on a software GL driver, high on a
// graphics card, or what the player asked for.
#include <gtest/gtest.h>

#include "platform/render/quality.h"
#include "platform/render/texture_array.h"
#include "tests/platform/render/gl_fixture.h"

namespace rm::test {
namespace {

// The driver's name decides only when the player asked for nothing. The Radeon name contains
// "LLVM" and must still give High, so matching that word alone would be too broad; an empty name
// gives High as well.
TEST(Quality, SoftwareDriversStartLowGraphicsCardsHighAndAskingWins) {
    struct Case {
        const char* renderer;
        std::optional<Quality> asked;
        Quality chosen;
    };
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
    // Names are matched with their case, and an unknown one gives no value instead of a default.
    EXPECT_EQ(ParseQuality("Low"), std::nullopt);
    EXPECT_LT(PresetFor(Quality::Low).shadowMapSize, PresetFor(Quality::High).shadowMapSize);
    EXPECT_EQ(PresetFor(Quality::Low).anisotropy, 1.0f);
}

using QualityGl = GlTest;

TEST_F(QualityGl, TheLowPresetDropsAnisotropyAndShrinksTheShadowMap) {
    std::string why;
    auto low = Renderer::Create(window_->gles(), why, Quality::Low);
    ASSERT_TRUE(low) << why;
    EXPECT_EQ(low->quality(), Quality::Low);
    EXPECT_EQ(low->textures().anisotropy(), 1.0f);
    EXPECT_EQ(low->settings().shadowMapSize, PresetFor(Quality::Low).shadowMapSize);
    // The first renderer is gone before the second is made on the same window, so the second
    // starts without the first one's objects alive.
    low.reset();

    auto high = Renderer::Create(window_->gles(), why, Quality::High);
    ASSERT_TRUE(high) << why;
    EXPECT_EQ(high->settings().shadowMapSize, PresetFor(Quality::High).shadowMapSize);
    // A range, not an exact value: how much anisotropy is available depends on the driver, so the
    // result may lie anywhere from 1 (none) up to the preset.
    EXPECT_GE(high->textures().anisotropy(), 1.0f);
    EXPECT_LE(high->textures().anisotropy(), PresetFor(Quality::High).anisotropy);
}

}  // namespace
}  // namespace rm::test
