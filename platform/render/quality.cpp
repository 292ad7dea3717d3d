/*
 * Maps the GL driver's name and the player's wish to a quality level, and that level to the
 * numbers the renderer is built with.
 */
#include "platform/render/quality.h"

namespace rm {

bool IsSoftwareRenderer(std::string_view r) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader"})
        if (r.find(soft) != std::string_view::npos) return true;
    return false;
}

Quality ChooseQuality(std::optional<Quality> asked, std::string_view glRenderer) {
    if (asked) return *asked;
    return IsSoftwareRenderer(glRenderer) ? Quality::Low : Quality::High;
}

QualityPreset PresetFor(Quality q) {
    switch (q) {
        // Starts the 3D view at 0.6 of each axis, which is 0.36 of the pixels, and lets it fall to
        // 0.5.
        case Quality::Low: return {1.0f, 768, 0.6f, 0.5f, 1.0f, true, false};
        case Quality::High: break;
    }
    return {8.0f, 1536, 1.0f, 0.7f, 1.0f, false, true};
}

QualityPreset PresetFor(Quality q, std::string_view glRenderer) {
    QualityPreset p = PresetFor(q);
    // Only this field changes, so shadows and render scale still follow the chosen level.
    if (IsSoftwareRenderer(glRenderer)) p.anisotropy = 1.0f;
    return p;
}

const char* QualityName(Quality q) { return q == Quality::Low ? "low" : "high"; }

std::optional<Quality> ParseQuality(std::string_view name) {
    if (name == "low") return Quality::Low;
    if (name == "high") return Quality::High;
    return std::nullopt;
}

}  // namespace rm
