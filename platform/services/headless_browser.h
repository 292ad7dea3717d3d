#pragma once
// A browser for headless runs: it records each address it is asked to open.
#include <functional>
#include <string_view>

#include "platform/services/browser.h"

namespace rm {

class HeadlessBrowser : public Browser {
public:
    using Recorder = std::function<void(std::string_view address)>;
    explicit HeadlessBrowser(Recorder record) : record_(std::move(record)) {}
    bool Open(std::string_view address) override;

private:
    Recorder record_;
};

}  // namespace rm
