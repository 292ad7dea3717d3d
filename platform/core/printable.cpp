/*
 * Walks the text one UTF-8 sequence at a time, copying well-formed ones whole and writing control
 * bytes and malformed bytes as \xNN.
 */
#include "platform/core/printable.h"

#include <cstdio>

#include "platform/core/utf8.h"

namespace rm {

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = Utf8SequenceLength(text, i);
        if (c < 0x20 || c == 0x7f || n == 0) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
            // One byte only, so a good sequence right behind it survives.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace rm
