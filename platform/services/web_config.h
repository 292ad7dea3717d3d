#pragma once
// The three web addresses the game opens: store page, developer page and
// privacy policy. Read from a config file; environment variables and flags override.
#include <functional>
#include <map>
#include <string>

namespace rm {

struct WebAddresses {
    std::string storePage;
    std::string developerPage;
    std::string privacyPolicy;
};

struct WebConfigResult {
    WebAddresses addresses;
    std::string error;  // empty when the file was read cleanly
};

using EnvLookup = std::function<const char*(const char*)>;

// overrides: "store_page", "developer_page", "privacy_policy" from the command line.
WebConfigResult LoadWebAddresses(const std::string& configFile, const std::map<std::string, std::string>& overrides,
                                 EnvLookup env = nullptr);

}  // namespace rm
