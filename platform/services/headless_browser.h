#pragma once
// A browser for headless runs: it records each address it is asked to open
// instead of opening it.
#include <functional>
#include <string_view>

#include "platform/services/browser.h"

namespace rm {

class HeadlessBrowser : public Browser {
public:
    // Told of each address that would have been opened. May be empty.
    using Recorder = std::function<void(std::string_view address)>;
    explicit HeadlessBrowser(Recorder record);

protected:
    bool OpenWebAddress(std::string_view address) override;

private:
    Recorder record_;
};

}  // namespace rm
