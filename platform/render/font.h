#pragma once
// A TrueType font baked at start-up into two picture-sized atlas pages: ASCII
// and Latin-1 on the first; Latin Extended-A and the punctuation that game
// text uses (dashes, curly quotes, ellipsis, bullet, euro, trade mark,
// arrows, the stars of the records) on the second. Any other character, and
// any malformed UTF-8, draws as one replacement mark.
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
    int page;                    // which atlas page holds it
};

class Font {
public:
    static constexpr int kPages = 2;
    // What a character the font cannot show reads as.
    static constexpr char32_t kReplacement = 0xFFFD;

    // Bakes the font file at the largest size that fits; false with a message.
    bool Load(const std::string& path, std::string& error);
    bool loaded() const { return !atlas_[0].empty(); }
    // kPictureSize² RGBA: white, coverage in alpha.
    const std::vector<std::uint8_t>& atlas(int page) const { return atlas_[static_cast<std::size_t>(page)]; }
    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }     // pixels above the baseline
    float descent() const { return descent_; }   // pixels below (positive)
    float lineHeight() const { return ascent_ + descent_; }

    // The replacement mark for anything not baked.
    const Glyph& glyph(char32_t c) const;
    bool has(char32_t c) const;
    // Width in pixels of one line.
    float Measure(std::string_view utf8) const;

private:
    // Code points below this are looked up directly; the rest from kExtras.
    static constexpr char32_t kDirect = 0x180;
    std::array<std::vector<std::uint8_t>, kPages> atlas_;
    std::array<Glyph, kDirect> direct_{};
    std::array<bool, kDirect> directBaked_{};
    std::vector<Glyph> extras_;     // parallel to the extra code points, in order
    std::vector<bool> extrasBaked_;
    Glyph fallback_{};
    float pixelHeight_ = 0, ascent_ = 0, descent_ = 0;
};

// The system font to use ("DejaVu Sans", or its bold face); "" when none is
// installed. RM_FONT_DIR overrides where to look.
std::string FindFontFile(bool bold);
// Reads one UTF-8 code point at i and moves i past it. A malformed sequence
// (a stray continuation byte, a cut-off, overlong or surrogate form, or a
// value past U+10FFFF) reads as one Font::kReplacement and moves past the
// bytes that began it, so the text after it still reads.
char32_t NextCodePoint(std::string_view s, std::size_t& i);

}  // namespace rm
