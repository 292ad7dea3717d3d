#include "platform/render/font.h"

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

char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'?';
    char32_t c = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'?';
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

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
    constexpr int kCount = kLast - kFirst + 1;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(kPictureSize) * kPictureSize);
    stbtt_bakedchar baked[kCount];
    float size = 0;
    for (float tryPx : {52.0f, 48.0f, 44.0f, 40.0f, 36.0f, 32.0f, 28.0f, 24.0f}) {
        if (stbtt_BakeFontBitmap(ttf.data(), 0, tryPx, coverage.data(), kPictureSize, kPictureSize, kFirst, kCount,
                                 baked) > 0) {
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
    const float scale = stbtt_ScaleForPixelHeight(&info, size);
    pixelHeight_ = size;
    ascent_ = ascent * scale;
    descent_ = -descent * scale;

    const float inv = 1.0f / kPictureSize;
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[i];
        // The atlas goes up top row first, so a glyph's bottom edge is its larger row.
        glyphs_[static_cast<std::size_t>(i)] = Glyph{
            b.x0 * inv, b.y1 * inv, b.x1 * inv, b.y0 * inv,
            b.xoff, -b.yoff, static_cast<float>(b.x1 - b.x0), static_cast<float>(b.y1 - b.y0), b.xadvance};
    }
    atlas_.assign(static_cast<std::size_t>(kPictureSize) * kPictureSize * 4, 255);
    for (std::size_t p = 0; p < coverage.size(); ++p) atlas_[p * 4 + 3] = coverage[p];
    return true;
}

const Glyph& Font::glyph(char32_t c) const {
    if (c < kFirst || c > kLast) c = U'?';
    return glyphs_[c - kFirst];
}

float Font::Measure(std::string_view s) const {
    float w = 0;
    for (std::size_t i = 0; i < s.size();) w += glyph(NextCodePoint(s, i)).advance;
    return w;
}

}  // namespace rm
