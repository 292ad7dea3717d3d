/*
 * Scans a line from the left, byte by byte for control codes and then a whole UTF-8 sequence at a
 * time, and describes the first thing that is not text.
 */
#include "app/script_text.h"

#include <cstdio>

namespace rm {
namespace {

// The length of the UTF-8 sequence starting at s[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if (c < 0x80) return 1;
    // min is the smallest code point that needs n bytes, kept for the overlong check below.
    if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the line fails here, before the loop could read past it.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past Unicode's end: C0 AF decodes to 0x2F,
    // below min 0x80, so it gives 0.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string NotText(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        const bool lastCr = c == '\r' && i + 1 == line.size();
        if ((c < 0x20 && c != '\t' && !lastCr) || c == 0x7f) {
            char buf[64];
            // Columns count bytes from 1, not characters, so a two-byte letter earlier in the line
            // shifts them by one extra.
            std::snprintf(buf, sizeof buf, "a control byte 0x%02x at column %zu", c, i + 1);
            return buf;
        }
        const std::size_t n = Utf8Length(line, i);
        if (n == 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "a byte 0x%02x at column %zu that is not UTF-8", c, i + 1);
            return buf;
        }
        i += n;
    }
    return {};
}

}  // namespace rm
