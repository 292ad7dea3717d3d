#pragma once
// Picture quality presets. A software GL driver (Mesa's llvmpipe or softpipe,
// SwiftShader) draws on the CPU, where anisotropic filtering alone doubles a
// frame: there the game starts on the low preset, on a graphics card on the
// high one, unless the player asks for one (--quality low|high). High on a
// software driver keeps what that driver can do and leaves anisotropy off:
// llvmpipe's anisotropic sampling can keep one of its threads busy for minutes
// on a single frame of ground seen at a grazing angle. Low also draws the 3D
// view at part of the screen's resolution and lights it more cheaply: a
// phone's fill rate is what it runs short of.
#include <optional>
#include <string_view>

namespace rm {

enum class Quality { Low, High };

struct QualityPreset {
    float anisotropy;    // most samples along a squeezed footprint; 1 is none
    int shadowMapSize;   // texels on a side
    // The 3D view's share of the screen's resolution on each axis: where it
    // starts, and how far the frame time may take it down or up.
    float renderScale = 1.0f;
    float lowestRenderScale = 1.0f;
    float highestRenderScale = 1.0f;
    // One shadow lookup and no rim light: most of a pixel's cost on a CPU driver.
    bool cheapLighting = false;
    // Surfaces sampled from two mip levels blended, or from the nearer one.
    bool blendMips = true;
};

// Whether GL_RENDERER names a driver that draws on the CPU.
bool IsSoftwareRenderer(std::string_view glRenderer);
// The preset asked for, else the one that suits the driver.
Quality ChooseQuality(std::optional<Quality> asked, std::string_view glRenderer);
QualityPreset PresetFor(Quality q);
// The preset as this driver draws it.
QualityPreset PresetFor(Quality q, std::string_view glRenderer);
const char* QualityName(Quality q);
// "low" or "high"; nothing for anything else.
std::optional<Quality> ParseQuality(std::string_view name);

}  // namespace rm
