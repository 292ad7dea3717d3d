#pragma once
// The command line of ride-missions.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rm {

struct AppOptions {
    bool headless = false;
    bool listTypes = false;
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool windowed = false;
    bool noAds = false;
    bool checkScenes = false;     // check every scene of scenes.json, then exit
    bool watch = false;           // reload the running scene when its files change
    std::string script;
    std::string scenesDir;        // default: the assets' scenes
    std::string dataDir;          // default: the user's data directory
    std::string traceFile;
    std::string screenshot;
    std::string configFile;       // default: the assets' config.json
    std::optional<int> level;
    std::optional<int> vehicle;
    std::optional<unsigned long long> seed;
    float frameTime = 1.0f / 60.0f;
    std::optional<long> frames;   // without a script: frames to run, then quit
    std::optional<float> soakSeconds;   // the soak run: game seconds per level
    std::optional<int> width, height;   // the window's (or screenshot's) size in pixels
    std::map<std::string, std::string> webOverrides;
    std::string quality;          // "low" or "high"; empty: chosen by the GL driver
};

// Fills options from argv; on a bad flag returns false with a message that names it.
bool ParseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
const char* UsageText();

}  // namespace rm
