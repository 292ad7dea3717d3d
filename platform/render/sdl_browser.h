#pragma once
// The platform browser through SDL: web addresses open in the system's
// browser; anything else (files, app links, scripts) is refused.
#include <functional>
#include <string_view>

#include "platform/services/browser.h"

namespace rm {

class SdlBrowser : public Browser {
public:
    // Told of each address actually handed to the system. May be empty.
    using Recorder = std::function<void(std::string_view address)>;
    explicit SdlBrowser(Recorder record);

protected:
    bool OpenWebAddress(std::string_view address) override;

private:
    Recorder record_;
};

}  // namespace rm
