/*
 * Decides whether a string may go to the web browser, and says why when it may not. Browser::Open
 * asks WebAddressProblem, which relies on IsWebAddress; an empty answer sends the address on to
 * the subclass's OpenWebAddress, any other goes to stderr and Open returns false. The check cuts
 * the address into scheme, host and port by hand, while the path and what follows are only held to
 * the length limit and the ban on spaces and control characters. Nothing is remembered between
 * calls.
 */
#include "platform/services/browser.h"

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/core/printable.h"

namespace rm {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsHexDigit(unsigned char c) { return std::isxdigit(c) != 0; }

// Letters, digits, '-', '_' and bytes of UTF-8 names, in dot-separated
// labels none of which is empty (a single trailing dot is allowed).
bool IsHostName(std::string_view host) {
    if (host.empty()) return false;
    if (host.back() == '.') host.remove_suffix(1);
    if (host.empty()) return false;
    std::size_t labelLength = 0;
    for (unsigned char c : host) {
        if (c == '.') {
            if (labelLength == 0) return false;
            labelLength = 0;
        } else if (std::isalnum(c) || c == '-' || c == '_' || c >= 0x80) {
            ++labelLength;
        } else {
            return false;
        }
    }
    // A label still has to be open at the end. "a.b." loses its one trailing dot and passes; "a.."
    // becomes "a.", whose last label is empty, and fails.
    return labelLength > 0;
}

bool IsBracketedAddress(std::string_view host) {
    if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
    for (unsigned char c : host.substr(1, host.size() - 2)) {
        if (!IsHexDigit(c) && c != ':' && c != '.') return false;
    }
    return true;
}

bool IsPort(std::string_view port) {
    // Five digits at most keep value under 100000, so the sum cannot overflow; 65535 passes and
    // 65536 fails below.
    if (port.empty() || port.size() > 5) return false;
    unsigned value = 0;
    for (unsigned char c : port) {
        if (!std::isdigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return value <= 65535;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    if (address.size() > kMaxWebAddressBytes) return false;
    std::size_t schemeLength;
    if (StartsWithNoCase(address, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(address, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    // The unsigned type matters: as negative chars, the bytes of UTF-8 text would fall under 0x20
    // and be refused.
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    std::string_view rest = address.substr(schemeLength);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // A user name before '@' is a known way to make an address read as one
    // site and open another; a backslash is taken as '/' by some browsers,
    // which would also move the host.
    if (authority.find_first_of("@\\") != std::string_view::npos) return false;

    std::string_view host = authority;
    std::string_view port;
    // Brackets come first because the address inside them has colons of its own, which the search
    // for a port below would trip over. "[::1]:8080" splits into host "[::1]" and port "8080".
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return false;
            port = after.substr(1);
            if (!IsPort(port)) return false;
        }
        return IsBracketedAddress(host);
    }
    // The last colon starts the port, so "a:b:80" leaves the host "a:b", which IsHostName refuses.
    // "a.b:" has an empty port and fails too.
    std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (!IsPort(port)) return false;
    }
    return IsHostName(host);
}

std::string WebAddressProblem(std::string_view address) {
    if (IsWebAddress(address)) return {};
    // A message quotes enough of a long address to recognise it by.
    constexpr std::size_t kShown = 80;
    const std::string shown = address.size() > kShown ? Quoted(address.substr(0, kShown)) + "..." : Quoted(address);
    if (address.size() > kMaxWebAddressBytes)
        return "is " + std::to_string(address.size()) + " bytes long, more than the " +
               std::to_string(kMaxWebAddressBytes) + " a web address may have: " + shown;
    return "is not an http:// or https:// address: " + shown;
}

bool Browser::Open(std::string_view address) {
    if (const std::string problem = WebAddressProblem(address); !problem.empty()) {
        std::fprintf(stderr, "browser: refused to open an address that %s\n", problem.c_str());
        return false;
    }
    return OpenWebAddress(address);
}

}  // namespace rm
