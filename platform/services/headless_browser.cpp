#include "platform/services/headless_browser.h"

#include <cctype>
#include <iostream>

namespace rm {

bool IsWebAddress(std::string_view a) {
    auto startsWith = [&](std::string_view p) {
        if (a.size() < p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != p[i]) return false;
        return true;
    };
    std::size_t rest;
    if (startsWith("https://")) rest = 8;
    else if (startsWith("http://")) rest = 7;
    else return false;
    if (a.size() <= rest || a[rest] == '/' ) return false;
    for (char c : a)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool HeadlessBrowser::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        std::cerr << "browser: refused to open \"" << address << "\": only http and https addresses are opened\n";
        return false;
    }
    if (record_) record_(address);
    return true;
}

}  // namespace rm
