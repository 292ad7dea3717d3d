#include "platform/services/headless_browser.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/printable.h"

namespace rm {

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
