/*
 * Steps through a line by UTF-8 sequence and describes the first bad byte, its column counted in
 * bytes from 1.
 */
#include "app/script_text.h"

#include <cstdio>

#include "platform/core/utf8.h"

namespace rm {

std::string NotText(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        // A carriage return before the last byte counts as a control byte.
        const bool lastCr = c == '\r' && i + 1 == line.size();
        if ((c < 0x20 && c != '\t' && !lastCr) || c == 0x7f) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "a control byte 0x%02x at column %zu", c, i + 1);
            return buf;
        }
        const std::size_t n = Utf8SequenceLength(line, i);
        // Returning here also keeps the loop finite, since adding 0 would never advance i.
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
