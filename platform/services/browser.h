#pragma once
// The platform's web browser.
#include <string_view>

namespace rm {

class Browser {
public:
    virtual ~Browser() = default;
    // Opens an http or https address; anything else is refused (false).
    virtual bool Open(std::string_view address) = 0;
};

// True only for http:// or https:// followed by a host, with no spaces or
// control characters.
bool IsWebAddress(std::string_view address);

}  // namespace rm
