#pragma once
// The platform's web browser, used for the store page, the developer page
// and the privacy policy.
#include <string_view>

namespace rm {

class Browser {
public:
    virtual ~Browser() = default;
    // Opens an http or https address; anything else is refused with a
    // message on stderr (false). Every browser gets the same check here.
    bool Open(std::string_view address);

protected:
    // Hands over an address that passed the check.
    virtual bool OpenWebAddress(std::string_view address) = 0;
};

// True only for http:// or https:// (any case) followed by a host name or an
// IP address, with an optional port, and no spaces or control characters
// anywhere. Addresses with a user name before the host are refused too.
bool IsWebAddress(std::string_view address);

}  // namespace rm
