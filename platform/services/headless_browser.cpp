/*
 * Passes each checked address to the recorder, if there is one, and reports success.
 */
#include "platform/services/headless_browser.h"

#include <utility>

namespace rm {

HeadlessBrowser::HeadlessBrowser(Recorder record) : record_(std::move(record)) {}

bool HeadlessBrowser::OpenWebAddress(std::string_view address) {
    if (record_) record_(address);
    return true;
}

}  // namespace rm
