/*
 * Finds a font file, bakes its characters into two atlas pages, and answers glyph lookups and text
 * widths from the result. Load packs both pages at one size, then fills a direct table for low
 * code points and a sorted list for the rest, each with flags for what the font really contains.
 * Measure decodes UTF-8 with NextCodePoint and passes each code point to glyph(), which gives the
 * fallback for anything not baked. Load has to succeed before the sorted list can be queried.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "platform/render/pictures.h"

namespace rm {

namespace {
constexpr const char* kFontDirs[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts",
    "/system/fonts",
};
}  // namespace

std::string FindFontFile(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    auto exists = [](const std::string& p) { return std::ifstream(p, std::ios::binary).good(); };
    // An unset or empty variable is ignored, and a directory without the wanted face falls through
    // to the fixed list.
    if (const char* dir = std::getenv("RM_FONT_DIR"); dir && *dir) {
        const std::string p = std::string(dir) + "/" + file;
        if (exists(p)) return p;
    }
    for (const char* dir : kFontDirs) {
        const std::string p = std::string(dir) + "/" + file;
        if (exists(p)) return p;
    }
    return {};
}

// Needs i to be inside s. At least one byte is consumed on every call, so a loop over the text
// ends even on malformed input.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned lead = byte(i++);
    if (lead < 0x80) return lead;
    // The second byte's range rules out overlong forms, surrogates and
    // values past U+10FFFF in one check.
    int extra = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) extra = 1;
    else if (lead >= 0xE0 && lead <= 0xEF) extra = 2, lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) extra = 3, lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
    else return Font::kReplacement;
    // Keeps the lead byte's payload: five bits for one extra byte, four for two, three for three.
    // E2 82 AC gives 2, then 0x82, then 0x20AC, the euro.
    char32_t c = lead & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so E2 followed by 'A' reads as one
        // replacement and then 'A'.
        if (i >= s.size() || byte(i) < lo || byte(i) > hi) return Font::kReplacement;
        c = (c << 6) | (byte(i++) & 0x3Fu);
        // Only the second byte has a narrowed range; later ones accept any continuation byte.
        lo = 0x80, hi = 0xBF;
    }
    return c;
}

namespace {
// The second page's characters past Latin Extended-A, in ascending order.
constexpr char32_t kExtras[] = {
    0x2013, 0x2014,                              // en and em dash
    0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,   // curly quotes
    0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A,
    0x20AC, 0x2122,                              // euro, trade mark
    0x2190, 0x2191, 0x2192, 0x2193,              // arrows
    0x2605, 0x2606,                              // black and white stars, for the records
    Font::kReplacement,
};
constexpr int kExtraCount = static_cast<int>(std::size(kExtras));
static_assert(std::is_sorted(std::begin(kExtras), std::end(kExtras)), "looked up by binary search");

// Ranges of the direct table, with the page each bakes onto.
struct Span {
    char32_t first;
    int count, page;
};
// These cover 0x20 to 0x7E, 0xA0 to 0xFF and 0x100 to 0x17F. Every span must end below
// Font::kDirect, because its code points index the direct table. The control ranges in between
// stay unbaked and draw as the fallback.
constexpr Span kSpans[] = {{0x20, 0x7F - 0x20, 0}, {0xA0, 0x100 - 0xA0, 0}, {0x100, 0x80, 1}};
}  // namespace

// Members are written only after the last failure return, so a failed load leaves the font as it
// was.
bool Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read font " + path;
        return false;
    }
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "not a TrueType font: " + path;
        return false;
    }
    constexpr std::size_t kArea = static_cast<std::size_t>(kPictureSize) * kPictureSize;
    std::array<std::vector<unsigned char>, kPages> coverage;
    std::vector<stbtt_packedchar> spanChars[std::size(kSpans)];
    for (std::size_t r = 0; r < std::size(kSpans); ++r) spanChars[r].resize(static_cast<std::size_t>(kSpans[r].count));
    std::vector<stbtt_packedchar> extraChars(static_cast<std::size_t>(kExtraCount));
    // A copy as int, the type stb_truetype takes for a list of separate code points.
    std::vector<int> extraCodes(std::begin(kExtras), std::end(kExtras));

    // Both pages at one size, the largest at which each fits.
    float size = 0;
    for (float tryPx : {52.0f, 48.0f, 44.0f, 40.0f, 36.0f, 32.0f, 28.0f, 24.0f}) {
        bool fits = true;
        for (int page = 0; page < kPages && fits; ++page) {
            auto& bitmap = coverage[static_cast<std::size_t>(page)];
            // Cleared for each attempt, since a size that did not fit may have left glyphs behind.
            bitmap.assign(kArea, 0);
            std::vector<stbtt_pack_range> ranges;
            for (std::size_t r = 0; r < std::size(kSpans); ++r)
                if (kSpans[r].page == page)
                    ranges.push_back({tryPx, static_cast<int>(kSpans[r].first), nullptr, kSpans[r].count,
                                      spanChars[r].data(), 0, 0});
            if (page == 1) ranges.push_back({tryPx, 0, extraCodes.data(), kExtraCount, extraChars.data(), 0, 0});
            stbtt_pack_context pc;
            // Two pixels apart, so the smaller mip levels keep neighbours from bleeding in.
            fits = stbtt_PackBegin(&pc, bitmap.data(), kPictureSize, kPictureSize, 0, 2, nullptr) &&
                   stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
            stbtt_PackEnd(&pc);
        }
        if (fits) {
            size = tryPx;
            break;
        }
    }
    if (size == 0) {
        error = "font does not fit its atlas: " + path;
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // This scale makes ascent minus descent equal the chosen size, so lineHeight() comes out as
    // pixelHeight(). The font's own descent is negative, hence the sign change below.
    const float scale = stbtt_ScaleForPixelHeight(&info, size);
    pixelHeight_ = size;
    ascent_ = ascent * scale;
    descent_ = -descent * scale;

    const float inv = 1.0f / kPictureSize;
    // stb_truetype measures yoff downward from the baseline, so a glyph starting 30 pixels above
    // it has yoff -30 and gets top 30.
    auto toGlyph = [&](const stbtt_packedchar& b, int page) {
        // The atlas goes up top row first, so a glyph's bottom edge is its larger row.
        return Glyph{b.x0 * inv, b.y1 * inv, b.x1 * inv, b.y0 * inv, b.xoff, -b.yoff,
                     static_cast<float>(b.x1 - b.x0), static_cast<float>(b.y1 - b.y0), b.xadvance, page};
    };
    // Characters the font has no outline for show the replacement mark, not a blank box.
    auto inFont = [&](char32_t c) { return c == U' ' || stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0; };
    // Resets what an earlier load left, including the entries no span covers.
    direct_.fill(Glyph{});
    directBaked_.fill(false);
    for (std::size_t r = 0; r < std::size(kSpans); ++r) {
        for (int k = 0; k < kSpans[r].count; ++k) {
            const char32_t c = kSpans[r].first + static_cast<char32_t>(k);
            direct_[c] = toGlyph(spanChars[r][static_cast<std::size_t>(k)], kSpans[r].page);
            directBaked_[c] = inFont(c);
        }
    }
    extras_.clear();
    extrasBaked_.clear();
    for (int k = 0; k < kExtraCount; ++k) {
        extras_.push_back(toGlyph(extraChars[static_cast<std::size_t>(k)], 1));
        extrasBaked_.push_back(inFont(kExtras[k]));
    }
    // Relies on kReplacement being the last of kExtras, as sorting puts it. A font without that
    // mark falls back to the question mark.
    fallback_ = inFont(kReplacement) ? extras_.back() : direct_[U'?'];

    for (int page = 0; page < kPages; ++page) {
        auto& rgba = atlas_[static_cast<std::size_t>(page)];
        const auto& cov = coverage[static_cast<std::size_t>(page)];
        // Colour stays white even where coverage is zero, so filtering at a glyph's edge fades it
        // without darkening it.
        rgba.assign(kArea * 4, 255);
        for (std::size_t p = 0; p < kArea; ++p) rgba[p * 4 + 3] = cov[p];
    }
    return true;
}

bool Font::has(char32_t c) const {
    if (c < kDirect) return directBaked_[c];
    // lower_bound gives the first entry not less than c, so the equality test is what rejects
    // characters between two entries.
    const auto* it = std::lower_bound(std::begin(kExtras), std::end(kExtras), c);
    return it != std::end(kExtras) && *it == c && extrasBaked_[static_cast<std::size_t>(it - std::begin(kExtras))];
}

// The reference points into this font's own tables, so it must not be kept across another Load.
const Glyph& Font::glyph(char32_t c) const {
    if (c < kDirect) return directBaked_[c] ? direct_[c] : fallback_;
    const auto* it = std::lower_bound(std::begin(kExtras), std::end(kExtras), c);
    if (it == std::end(kExtras) || *it != c) return fallback_;
    const auto k = static_cast<std::size_t>(it - std::begin(kExtras));
    return extrasBaked_[k] ? extras_[k] : fallback_;
}

float Font::Measure(std::string_view s) const {
    float w = 0;
    // Sums advances without kerning. A line break has no special meaning here: it is unbaked and
    // adds the fallback's width.
    for (std::size_t i = 0; i < s.size();) w += glyph(NextCodePoint(s, i)).advance;
    return w;
}

}  // namespace rm
