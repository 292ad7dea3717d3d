#pragma once
// The three web addresses the game opens: the store page, the developer page
// and the privacy policy. They come from a JSON config file,
//   { "store_page": "...", "developer_page": "...", "privacy_policy": "..." }
// then environment variables (RIDE_MISSIONS_STORE_PAGE,
// RIDE_MISSIONS_DEVELOPER_PAGE, RIDE_MISSIONS_PRIVACY_POLICY) override the
// file, and command-line flags (--store-page, --developer-page,
// --privacy-policy) override both. A key the file leaves out keeps the
// address built into the game.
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
    // Always usable: any address that could not be read keeps the built-in one.
    WebAddresses addresses;
    // Empty when everything was read cleanly; otherwise every problem, each
    // naming the file, key, variable or flag, separated by "; ".
    std::string error;
    // The config file's own problems, without saying what the game falls back
    // to: for a file the player named, where any problem is an error.
    std::string fileError;
    // The command-line flags' own problems: the player typed them, so the
    // game refuses to start on them rather than quietly using another address.
    std::string flagError;
    // The file is there but is not a JSON object (a syntax error, a number no
    // double holds, nesting too deep).
    bool badJson = false;
};

// Looks up an environment variable; null when it is not set.
using EnvLookup = std::function<const char*(const char*)>;

// The addresses the game ships with.
WebAddresses DefaultWebAddresses();

// overrides: "store_page", "developer_page", "privacy_policy", filled from the
// command-line flags. An empty env reads the process environment.
WebConfigResult LoadWebAddresses(const std::string& configFile, const std::map<std::string, std::string>& overrides,
                                 EnvLookup env = nullptr);

}  // namespace rm
