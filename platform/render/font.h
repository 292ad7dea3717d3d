#pragma once
// A TrueType font baked into one picture-sized atlas at start-up: Latin-1
// (code points 32 to 255) from a system font; other characters draw as '?'.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

struct Glyph {
    float u0, v0, u1, v1;        // in the atlas, v up
    float left, top, width, height;   // pixels from the pen, y up
    float advance;
};

class Font {
public:
    static constexpr int kFirst = 32;
    static constexpr int kLast = 255;

    // Bakes the font file at the largest size that fits; false with a message.
    bool Load(const std::string& path, std::string& error);
    bool loaded() const { return !atlas_.empty(); }
    // kPictureSize² RGBA: white, coverage in alpha.
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }     // pixels above the baseline
    float descent() const { return descent_; }   // pixels below (positive)
    float lineHeight() const { return ascent_ + descent_; }

    const Glyph& glyph(char32_t c) const;
    // Width in pixels of one line.
    float Measure(std::string_view utf8) const;

private:
    std::vector<std::uint8_t> atlas_;
    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
    float pixelHeight_ = 0, ascent_ = 0, descent_ = 0;
};

// The system font to use ("DejaVu Sans", or its bold face); "" when none is
// installed. RM_FONT_DIR overrides where to look.
std::string FindFontFile(bool bold);
// Reads one UTF-8 code point at i and moves i past it; bad bytes read as '?'.
char32_t NextCodePoint(std::string_view s, std::size_t& i);

}  // namespace rm
