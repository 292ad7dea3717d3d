#include "app/app.h"

#include <iostream>

#include "app/runner.h"
#include "game/register.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/services/headless_ads.h"
#include "platform/settings/sqlite_settings.h"

#ifdef RM_HAS_WINDOW
#include "app/window/window_app.h"
#endif

namespace rm {

namespace {
constexpr int kGameplayScene = 2;
constexpr int kMainMenuScene = 0;

void RegisterOnce() {
    static bool done = [] {
        RegisterGameTypes(TypeRegistry::Global());
        return true;
    }();
    (void)done;
}
}  // namespace

void ListTypes(std::ostream& out) {
    RegisterOnce();
    for (const TypeDesc* t : TypeRegistry::Global().all()) out << t->Describe().dump() << "\n";
}

std::unique_ptr<Engine> MakeEngine(const AppOptions& o, std::ostream& err) {
    RegisterOnce();
    Engine::Options eo;
    const std::string dataDir = o.dataDir.empty() ? SqliteSettings::DefaultDataDir() : o.dataDir;
    auto opened = SqliteSettings::Open(dataDir);
    if (!opened.message.empty()) err << "settings: " << opened.message << "\n";
    eo.settings = std::move(opened.store);

    const std::string config = o.configFile.empty() ? std::string(RM_DEFAULT_ASSETS) + "/config.json" : o.configFile;
    auto web = LoadWebAddresses(config, o.webOverrides);
    if (!web.error.empty()) {
        err << "config: " << web.error << "\n";
        // A config the player named and that cannot be read is bad input, and
        // so is any config that is there but is not JSON.
        if (!o.configFile.empty() || web.badJson) return nullptr;
    }
    eo.web = web.addresses;
    if (o.seed) eo.seed = *o.seed;
    auto engine = std::make_unique<Engine>(std::move(eo));
    if (!o.noAds) {
        Trace* t = &engine->trace();
        engine->SetAds(std::make_unique<HeadlessAds>(
            [t](std::string_view call) { t->Event("ad", {{"call", std::string(call)}}); }));
    }
    if (!o.traceFile.empty() && !engine->trace().OpenFile(o.traceFile)) {
        err << "trace: cannot write " << o.traceFile << "\n";
        return nullptr;
    }
    const std::string scenes = o.scenesDir.empty() ? std::string(RM_DEFAULT_ASSETS) + "/scenes" : o.scenesDir;
    const std::string bad = engine->scenes().SetSceneDirectory(scenes);
    if (!bad.empty()) {
        err << "scenes: " << bad << "\n";
        return nullptr;
    }
    return engine;
}

bool StartGame(Engine& engine, const AppOptions& o, std::ostream& err) {
    int first = kMainMenuScene;
    if (o.level) {
        GameManager& gm = GameManager::Instance();
        gm.i_CurrentLevel = *o.level;
        gm.i_GameMode = 1;
        if (o.vehicle) gm.bus_Number = *o.vehicle;
        first = kGameplayScene;
    }
    if (first >= static_cast<int>(engine.scenes().sceneNames().size())) {
        err << "scenes: " << engine.scenes().sceneDirectory() << "/scenes.json lists no scene " << first << "\n";
        return false;
    }
    if (!engine.scenes().LoadNow(first)) {
        err << "scenes: " << engine.scenes().lastError() << "\n";
        return false;
    }
    return true;
}

int RunHeadless(Engine& engine, const AppOptions& o, std::ostream& out, std::ostream& err) {
    if (!o.script.empty()) {
        Runner runner(engine, o.frameTime, out, err);
        return runner.RunFile(o.script);
    }
    const long frames = o.frames.value_or(1);
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(o.frameTime);
    return 0;
}

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions o;
    std::string error;
    if (!ParseOptions(args, o, error)) {
        std::cerr << "ride-missions: " << error << "\n" << UsageText();
        return 2;
    }
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    if (o.version) {
        std::cout << "ride-missions " << RM_VERSION << "\n";
        return 0;
    }
    if (o.listTypes) {
        ListTypes(std::cout);
        return 0;
    }
    auto engine = MakeEngine(o, std::cerr);
    if (!engine) return 2;
    if (!StartGame(*engine, o, std::cerr)) return 2;
#ifdef RM_HAS_WINDOW
    if (!o.headless || !o.screenshot.empty()) return RunWindowed(*engine, o);
#else
    if (!o.screenshot.empty()) {
        std::cerr << "ride-missions: --screenshot needs a build with the window (RM_WITH_WINDOW)\n";
        return 2;
    }
#endif
    if (!o.headless && o.script.empty())
        std::cerr << "ride-missions: this build has no window; running the headless main menu\n";
    return RunHeadless(*engine, o, std::cout, std::cerr);
}

}  // namespace rm
