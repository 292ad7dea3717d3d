#include "platform/services/headless_browser.h"

#include <cstdio>
#include <string>
#include <utility>

namespace rm {

namespace {

// A refused address may hold anything, newlines included; shown escaped it
// cannot forge extra lines in the log.
std::string Printable(std::string_view text) {
    std::string out;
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

}  // namespace

HeadlessBrowser::HeadlessBrowser(Recorder record) : record_(std::move(record)) {}

bool HeadlessBrowser::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        std::fprintf(stderr, "browser: refused to open \"%s\": only http:// and https:// web addresses are opened\n",
                     Printable(address).c_str());
        return false;
    }
    if (record_) record_(address);
    return true;
}

}  // namespace rm
