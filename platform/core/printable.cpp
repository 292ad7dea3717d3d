/*
 * Copies text byte by byte, writing control bytes as hex escapes: a newline becomes \x0a, while
 * bytes from 0x80 up pass unchanged, keeping UTF-8 whole.
 */
#include "platform/core/printable.h"

#include <cstdio>

namespace rm {

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace rm
