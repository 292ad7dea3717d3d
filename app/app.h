#pragma once
// Putting the game together: the engine with its store, services and scene
// list, from the command line.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "platform/services/web_config.h"

namespace rm {

class Engine;

struct AppContext {
    std::unique_ptr<Engine> engine;
    std::string assetsDir;
};

// The web addresses from --config (which must be sound) or else the shipped
// config (whose problems are reported and cost only the addresses they touch),
// the environment and the flags (which must be sound). Nullopt on bad input,
// the reason written to err.
std::optional<WebAddresses> ChooseWebAddresses(const AppOptions& o, const std::string& shippedConfig,
                                               std::ostream& err);
// Builds the engine; on bad input writes the reason to err and returns null.
std::unique_ptr<Engine> MakeEngine(const AppOptions& o, std::ostream& err);
// Loads the first scene: the gameplay scene for --level, else the main menu.
bool StartGame(Engine& engine, const AppOptions& o, std::ostream& err);
// The headless loop or the runner script. Returns the process exit code.
int RunHeadless(Engine& engine, const AppOptions& o, std::ostream& out, std::ostream& err);
// Every registered type, one JSON line each.
void ListTypes(std::ostream& out);
// The whole program; main only forwards to it.
int RunApp(int argc, char** argv);

}  // namespace rm
