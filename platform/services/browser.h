#pragma once
// The platform's web browser, used for the store page, the developer page
// and the privacy policy.
#include <cstddef>
#include <string>
#include <string_view>

namespace rm {

// Longer than any page the game links to, and far below what the system lets
// a program hand to the browser helper on its command line.
inline constexpr std::size_t kMaxWebAddressBytes = 2048;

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
// anywhere, at most kMaxWebAddressBytes long. Addresses with a user name
// before the host are refused too.
bool IsWebAddress(std::string_view address);

// Empty for a web address; otherwise why not, followed by the address quoted
// (only its start when it is long): "is not an http:// or https:// address:
// \"ftp://x\"".
std::string WebAddressProblem(std::string_view address);

}  // namespace rm
