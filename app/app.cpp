#include "app/app.h"

#include <csignal>
#include <filesystem>
#include <iostream>

#include "app/paths.h"
#include "app/runner_seed.h"
#include "app/runner.h"
#include "app/scene_check.h"
#include "app/soak.h"
#include "app/watch_scene.h"
#include "game/levelrun/records.h"
#include "game/register.h"
#include "game/state/app_constants.h"
#include "game/state/game_manager.h"
#include "platform/core/printable.h"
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

// The static's initializer runs on the first call only, so ListTypes, MakeEngine and the scene
// check can each call this without registering the types twice.
void RegisterOnce() {
    static bool done = [] {
        RegisterGameTypes(TypeRegistry::Global());
        return true;
    }();
    (void)done;
}

std::string ScenesDir(const AppOptions& o) {
    return o.scenesDir.empty() ? std::string(RM_DEFAULT_ASSETS) + "/scenes" : o.scenesDir;
}

// The settings store: the folder named on the command line must work; the
// player's own falls back to a store in memory, saying why.
struct OpenedStore {
    // Null makes MakeEngine give up. OpenStore leaves it null when the folder named by --data-dir
    // cannot be used.
    std::unique_ptr<Settings> store;
    std::string file;
    bool inMemory = false;
    std::string reason;   // why it plays in memory, or why the old file was set aside
};

OpenedStore InMemoryStore(const std::string& why, std::ostream& err) {
    err << "settings: " << why << "; progress is kept for this run only\n";
    OpenedStore r;
    r.store = SqliteSettings::OpenInMemory();
    r.inMemory = true;
    r.reason = why;
    return r;
}

OpenedStore OpenStore(const AppOptions& o, std::ostream& err) {
    const bool named = !o.dataDir.empty();
    const std::string dataDir = named ? o.dataDir : SqliteSettings::DefaultDataDir();
    // Without a home the store would land wherever the game was started, and
    // the next start from elsewhere would not find it.
    if (!named && (dataDir.empty() || dataDir.front() != '/'))
        return InMemoryStore(
            "there is no home folder to keep progress in (neither HOME nor an absolute XDG_DATA_HOME is set)", err);
    OpenedStore r;
    r.file = (std::filesystem::path(dataDir) / "settings.db").string();
    std::string problem = DataDirProblem(dataDir);
    // A folder the player named must also have room for the store, or the
    // run would quietly keep nothing.
    if (named && problem.empty()) problem = DataDirRoomProblem(dataDir);
    if (!problem.empty()) {
        if (named) {
            err << "ride-missions: --data-dir: " << problem << "\n";
            return r;
        }
        OpenedStore memory = InMemoryStore(problem, err);
        // The progress already there is still shown; only new writes are lost.
        memory.store = SqliteSettings::OpenUnsaved(dataDir, problem).store;
        memory.file = r.file;
        return memory;
    }
    auto opened = SqliteSettings::Open(dataDir);
    if (!opened.message.empty()) err << "settings: " << opened.message << "\n";
    r.store = std::move(opened.store);
    r.inMemory = opened.inMemory;
    r.reason = opened.reason;
    return r;
}

bool ReportSceneCheck(const SceneCheck& check, std::ostream& err) {
    for (const std::string& p : check.problems) err << "scenes: " << Printable(p) << "\n";
    return check.ok();
}

// What the command line names, checked before anything is opened or written.
bool CheckNamedPaths(AppOptions& o, std::ostream& err) {
    for (const auto& [flag, path] : {std::pair{"--screenshot", &o.screenshot}, std::pair{"--trace", &o.traceFile}}) {
        if (path->empty()) continue;
        if (const std::string problem = OutputFileProblem(*path); !problem.empty()) {
            err << "ride-missions: " << flag << ": cannot write " << problem << "\n";
            return false;
        }
    }
    if (!o.script.empty() && o.scenesDir.empty())
        if (auto dir = ScenesNamedByScript(o.script)) o.scenesDir = *dir;
    if (!o.script.empty()) {
        std::string bad;
        const auto seed = SeedNamedByScript(o.script, bad);
        if (!bad.empty()) {
            err << bad << "\n";
            return false;
        }
        if (seed && o.seed && *o.seed != *seed)
            err << "ride-missions: " << Printable(o.script) << " fixes its own seed, " << *seed << "; --seed "
                << *o.seed << " is not used\n";
        if (seed) o.seed = seed;
    }
    return true;
}

}  // namespace

std::optional<WebAddresses> ChooseWebAddresses(const AppOptions& o, const std::string& shippedConfig,
                                               std::ostream& err) {
    const bool named = !o.configFile.empty();
    auto web = LoadWebAddresses(named ? o.configFile : shippedConfig, o.webOverrides);
    // What the player named or typed is used as written, or not at all; a
    // shipped file that breaks only costs its addresses.
    if (named && !web.fileError.empty()) {
        err << "ride-missions: --config: " << web.fileError << "\n";
        return std::nullopt;
    }
    if (!web.flagError.empty()) {
        err << "ride-missions: " << web.flagError << "\n";
        return std::nullopt;
    }
    if (!web.error.empty()) err << "config: " << web.error << "\n";
    return web.addresses;
}

void ListTypes(std::ostream& out) {
    RegisterOnce();
    for (const TypeDesc* t : TypeRegistry::Global().all()) out << t->Describe().dump() << "\n";
}

std::unique_ptr<Engine> MakeEngine(const AppOptions& o, std::ostream& err) {
    RegisterOnce();
    const std::string scenes = ScenesDir(o);
    if (!ReportSceneCheck(CheckScenes(scenes), err)) return nullptr;

    const auto web = ChooseWebAddresses(o, std::string(RM_DEFAULT_ASSETS) + "/config.json", err);
    if (!web) return nullptr;
    // The store opens last, once nothing else can turn the run away.
    Engine::Options eo;
    OpenedStore opened = OpenStore(o, err);
    if (!opened.store) return nullptr;
    eo.settings = std::move(opened.store);
    eo.web = *web;
    if (o.seed) eo.seed = *o.seed;
    auto engine = std::make_unique<Engine>(std::move(eo));
    if (o.width) engine->screen().width = *o.width;
    if (o.height) engine->screen().height = *o.height;
    // Only tests read the trace back; a long session would otherwise keep every event it ever raised.
    engine->trace().SetKeepInMemory(false);
    if (!o.noAds) {
        Trace* t = &engine->trace();
        engine->SetAds(std::make_unique<HeadlessAds>(
            [t](std::string_view call) { t->Event("ad", {{"call", std::string(call)}}); }));
    }
    if (!o.traceFile.empty() && !engine->trace().OpenFile(o.traceFile)) {
        err << "ride-missions: --trace: cannot write " << Quoted(o.traceFile) << "\n";
        return nullptr;
    }
    // Records that do not hold up are dropped before anything shows them.
    for (const std::string& refused : records::CheckStore(engine->settings())) {
        err << "settings: " << refused << "\n";
        engine->trace().Event("record", {{"refused", refused}});
    }
    // Already on stderr above; the player (and the trace) hear of it here.
    if (opened.inMemory) {
        engine->ReportSaving(opened.reason, opened.file, false);
    } else if (!opened.reason.empty()) {
        engine->ShowNotice("Saved progress could not be read (" + opened.reason +
                           "), so the game starts afresh; the old file was kept.");
    }
    const std::string bad = engine->scenes().SetSceneDirectory(scenes);
    if (!bad.empty()) {
        err << "scenes: " << Printable(bad) << "\n";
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
        // Without a choice, the vehicle the menu has on show when it opens.
        gm.bus_Number = o.vehicle.value_or(AppConstants::kDefaultVehicle);
        first = kGameplayScene;
    }
    if (first >= static_cast<int>(engine.scenes().sceneNames().size())) {
        err << "scenes: " << engine.scenes().sceneDirectory() << "/scenes.json lists no scene " << first << "\n";
        return false;
    }
    // The scene manager reports a failed load itself.
    return engine.scenes().LoadNow(first);
}

int RunHeadless(Engine& engine, const AppOptions& o, std::ostream& out, std::ostream& err) {
    if (!o.script.empty()) {
        Runner runner(engine, o.frameTime, out, err);
        return runner.RunFile(o.script);
    }
    // A script takes precedence, so the frame count matters only here. Without --frames one frame
    // runs, --frames 0 runs none, and a quit request ends the loop early; the exit code is 0 in
    // each case.
    const long frames = o.frames.value_or(1);
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(o.frameTime);
    return 0;
}

int RunApp(int argc, char** argv) {
    // A reader that goes away (a trace piped into head) makes writes fail,
    // and the writer says so; it must not end the game.
    std::signal(SIGPIPE, SIG_IGN);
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
    if (o.checkScenes) {
        RegisterOnce();
        const SceneCheck check = CheckScenes(ScenesDir(o));
        if (!ReportSceneCheck(check, std::cerr)) return 2;
        std::cout << "scenes: every scene of " << ScenesDir(o) << "/scenes.json is sound (" << check.scenes << " checked)\n";
        return 0;
    }
    if (!CheckNamedPaths(o, std::cerr)) return 2;
    if (o.soakSeconds) return RunSoak(o, std::cout, std::cerr);
    // A script never touches the player's own progress: without --data-dir
    // it plays on a store of its own, gone at exit.
    TemporaryDataDir scratch;
    if (!o.script.empty() && o.dataDir.empty()) {
        if (const std::string problem = scratch.Create(); !problem.empty()) {
            std::cerr << "ride-missions: " << problem << "\n";
            return 2;
        }
        o.dataDir = scratch.path();
    }
    auto engine = MakeEngine(o, std::cerr);
    if (!engine) return 2;
    if (!StartGame(*engine, o, std::cerr)) return 2;
    SceneWatcher watcher(*engine, std::cerr);
    if (o.watch) watcher.Attach();
#ifdef RM_HAS_WINDOW
    if (!o.headless || !o.screenshot.empty())
        return RunWindowed(*engine, o, [&] { return RunHeadless(*engine, o, std::cout, std::cerr); });
#else
    if (!o.screenshot.empty()) {
        std::cerr << "ride-missions: --screenshot needs a build with the window (RM_WITH_WINDOW)\n";
        return 2;
    }
    if (!o.headless && o.script.empty() && !o.frames)
        std::cerr << "ride-missions: this build has no window; running the headless main menu\n";
#endif
    return RunHeadless(*engine, o, std::cout, std::cerr);
}

}  // namespace rm
