// The executable end to end, in process: flags, runner exit codes, stored
// progress across runs and a damaged store.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/app.h"
#include "app/runner.h"
#include "tests/app/run_app.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for a scope, then puts it back.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so it must outlive this object; the string literals used
    // here do. The old value is copied into a string before setenv, which may invalidate what
    // getenv returned.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // An unset variable and an empty one are different states, so a variable that was not
        // there before is removed again rather than set to "".
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Gives a test its own empty folder and a GameManager in its first-use state. The runs happen
// inside this process, so without the reset, state held in memory could reach the next test.
struct AppTest : ::testing::Test {
    AppTest() {
        // The process id and the test name together keep tests that run in parallel processes out
        // of each other's folders.
        dir = fs::path(::testing::TempDir()) / ("app-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that died before its destructor may have left a folder under the same name,
        // and an old store in it would change the results.
        fs::remove_all(dir);
        fs::create_directories(dir);
        GameManager::ResetToFirstUse();
    }
    ~AppTest() override { fs::remove_all(dir); }
    // Writes the text under the test's folder and returns the path. The temporary stream closes at
    // the end of its statement, so the file is complete before a run reads it; using a name again
    // replaces the earlier script.
    std::string Script(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    // The data folder is the caller's choice: passing the same one twice lets the second run see
    // what the first stored.
    RunResult RunScript(const std::string& script, const std::string& data) {
        return RunArgs({"--headless", "--scenes", TestWorld::SourcePath("tests/state/scenes"), "--data-dir", data,
                        "--script", script});
    }
    fs::path dir;
};

TEST_F(AppTest, StoredKeysSurviveToTheNextRun) {
    const std::string data = (dir / "data").string();
    RunResult first = RunScript(Script("a.rms", "load 0\nload 1\ncall Prefs setFIRST\ncall Prefs unlock_jetski 3\n"
                                          "setting USER_NAME string \"Rider One\"\n"),
                          data);
    // Stops here on failure, because the second run's expectations mean nothing unless the first
    // run stored its keys.
    ASSERT_EQ(first.code, 0) << first.err;
    // This script loads and unlocks nothing itself. Level 1 and jet ski 3 read 0 for unlocked,
    // while their neighbours, level 2 and jet ski 4, still read 1, which shows the unlock touched
    // no more than the one asked for.
    RunResult second = RunScript(Script("b.rms", "expect setting LEVEL_1_LOCKED 0\nexpect setting LEVEL_2_LOCKED 1\n"
                                           "expect setting JETSKI3 0\nexpect setting JETSKI4 1\n"
                                           "expect setting USER_NAME \"Rider One\"\n"),
                           data);
    EXPECT_EQ(second.code, 0) << second.err;
}

TEST_F(AppTest, AGarbageStoreIsSetAsideAndTheRunStillSucceeds) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "settings.db") << "this is not a database, just crumbs of one";
    // The expectation on LEVEL_2_LOCKED shows that a working store took the damaged one's place:
    // the first-run value could be written and read back.
    RunResult r = RunScript(Script("a.rms", "load 0\nexpect setting LEVEL_2_LOCKED 1\n"), data.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("settings.db"), std::string::npos) << r.err;
    int setAside = 0;
    // rfind with position 0 can match only at the start of the name, so this counts files with
    // that prefix whatever suffix follows. Exactly one means the damaged file was kept, and kept
    // once.
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().rfind("settings.db.corrupt", 0) == 0) ++setAside;
    EXPECT_EQ(setAside, 1);
}

// The player's own data folder cannot be made: the game plays on with its
// progress in memory, and says so on stderr, on screen and in the trace.
TEST_F(AppTest, AStoreThatCannotBeWrittenIsTracedAndTheRunGoesOn) {
    std::ofstream(dir / "plain-file") << "x";
    // The data path runs through a plain file, so no folder can be made there. Unlike a folder
    // with its write permission removed, this also stops a test run as root.
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "plain-file" / "data").string());
    const std::string trace = (dir / "trace.jsonl").string();
    // No --data-dir is given, since the failure has to come from the player's own data folder,
    // which XDG_DATA_HOME now points to.
    RunResult r = RunArgs({"--headless", "--scenes", TestWorld::SourcePath("tests/state/scenes"), "--trace", trace,
                           "--frames", "3"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("progress is kept for this run only"), std::string::npos) << r.err;
    std::ifstream in(trace);
    std::string line;
    int told = 0;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        // Other events share the trace and are skipped. The count below then demands a single
        // "saving" line for the whole three-frame run, not one per frame.
        if (j["event"] != "saving") continue;
        ++told;
        EXPECT_EQ(j["ok"], false);
        EXPECT_FALSE(j["reason"].get<std::string>().empty()) << line;
    }
    EXPECT_EQ(told, 1);
}

// Exit code 0 means the script held, 1 that an expectation failed, and 2 that the input could not
// be used. A wrong value gives 1, but an unknown field such as GameManager.nope gives 2, because
// the script itself is at fault.
TEST_F(AppTest, ExitCodesTellPassFailAndBadInput) {
    const std::string data = (dir / "data").string();
    struct Case {
        const char* script;
        int code;
        const char* says;
    };
    // The number between colons is the script line at fault: "fly to the moon" is the second line,
    // hence ":2:". An empty text is found in any output, so the passing cases check nothing but
    // their code.
    const Case cases[] = {
        {"load 0\nexpect setting LEVEL_1_LOCKED 0\n", 0, ""},
        {"load 0\nexpect setting LEVEL_1_LOCKED 1\n", 1, "expect failed: "},
        {"load 0\nfly to the moon\n", 2, ":2: expected a command"},
        {"frames many\n", 2, ":1: expected frames N"},
        {"load 9\n", 2, ":1: expected a scene index"},
        {"load 0\ncall FirstRun noSuchOp\n", 2, ":2: expected an operation"},
        {"expect GameManager.nope 1\n", 2, "not one"},
        {"tap \"No Button\n", 2, ":1: expected a closing double quote"},
        {"frames 1\n# only a comment\n\nexpect GameManager.i_CurrentLevel 1\n", 0, ""},
    };
    for (const auto& c : cases) {
        RunResult r = RunScript(Script("s.rms", c.script), data);
        EXPECT_EQ(r.code, c.code) << c.script << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << r.err;
    }
}

TEST_F(AppTest, BadFlagsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The args hold what follows the program name, and the text is a part of the message that must
    // appear. Limits are tried just outside: 10000001 frames is one above the highest allowed
    // count.
    const Case cases[] = {
        {{"--level", "13"}, "--level"},
        {{"--frame-time", "-1"}, "--frame-time"},
        {{"--quality", "medium"}, "expected low or high"},
        {{"--bogus"}, "\"--bogus\""},
        {{"--script"}, "needs a value"},
        {{"--vehicle", "2"}, "needs --level"},
        {{"--headless", "--scenes", "/nonexistent/scenes"}, "scenes.json"},
        {{"--frames", "10000001"}, "from 0 to 10000000"},
        {{"--size", "480"}, "--size: expected WIDTHxHEIGHT"},
        {{"--size", "20x20"}, "from 64 to 8192"},
        {{"--headless", "--screenshot", "/nonexistent/folder/shot.png"}, "--screenshot: cannot write the folder"},
        {{"--headless", "--trace", "/nonexistent/folder/t.jsonl"}, "--trace: cannot write the folder"},
        {{"--headless", "--screenshot", "/tmp"}, "is a folder, not a file"},
        {{"--headless", "--data-dir", "/proc/self"}, "system folder"},
        {{"--headless", "--data-dir", "/proc/self/status"}, "is a file, not a folder"},
        {{"--headless", "--config", "/nonexistent/config.json"}, "--config: config file \"/nonexistent/config.json\" cannot be read: there is no such file"},
        {{"--headless", "--config", "/tmp"}, "it is a folder, not a file"},
    };
    // Bad input stores nothing, not even a fresh store in the player's data folder.
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").string());
    // The folder check sits inside the loop so that the first case to create anything is named by
    // its last argument.
    for (const auto& c : cases) {
        RunResult r = RunArgs(c.args);
        EXPECT_FALSE(fs::exists(dir / "xdg")) << c.args.back();
        EXPECT_EQ(r.code, 2) << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Bad input claims no fallback it does not take.
        EXPECT_EQ(r.err.find("using the built-in"), std::string::npos) << r.err;
    }
}

// The file is valid JSON whose value has the wrong type, so this covers the check of the contents
// rather than the parsing.
TEST_F(AppTest, AConfigFileNamedButBrokenStopsTheRunWithoutClaimingAFallback) {
    const fs::path config = dir / "config.json";
    std::ofstream(config) << "{ \"store_page\": 7 }";
    RunResult r = RunArgs({"--headless", "--data-dir", (dir / "data").string(), "--config", config.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("\"store_page\" must be a string"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("using the built-in"), std::string::npos) << r.err;
}

TEST_F(AppTest, ALevelStartedAloneRidesTheMenusFirstVehicleWithItsArrowTurning) {
    const std::string script = Script("level.rms",
                                      "frames 1\n"
                                      "expect GameManager.bus_Number 1\n"
                                      "expect active Player/Bike true\n"
                                      "expect field Player/Bike ArrowHandler enabled true\n");
    // The first pass gives no --vehicle and the second asks for 1; both must satisfy the same
    // script, which pins the default to vehicle 1.
    for (const std::vector<std::string>& vehicle : {std::vector<std::string>{}, {"--vehicle", "1"}}) {
        std::vector<std::string> args{"--headless", "--level", "1", "--data-dir", (dir / "data").string(),
                                      "--script", script};
        args.insert(args.end(), vehicle.begin(), vehicle.end());
        const RunResult r = RunArgs(args);
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        // Both passes run in one process, so the second would otherwise start with the vehicle and
        // level the first left in GameManager.
        GameManager::ResetToFirstUse();
    }
}

// The shipped config is the game's own: when it breaks, the player is told
// and plays on the built-in addresses. One the player named must be sound.
TEST_F(AppTest, ABrokenShippedConfigCostsOnlyItsAddressesWhereANamedOneStopsTheRun) {
    const std::string builtIn = DefaultWebAddresses().storePage;
    const std::string notJson = Script("not-json.json", "store_page = https://store.example/");
    // Reading this device yields zero bytes without end, so a loader that read to the end of the
    // file would never return. It stands for a path that opens but is no regular file.
    const std::string device = "/dev/zero";
    for (const std::string& broken : {notJson, device}) {
        SCOPED_TRACE(broken);
        std::ostringstream shippedErr, namedErr;
        AppOptions shipped;
        // With configFile left unset, the second argument is the file that gets read, and a broken
        // one still yields addresses.
        const auto addresses = ChooseWebAddresses(shipped, broken, shippedErr);
        ASSERT_TRUE(addresses) << shippedErr.str();
        EXPECT_EQ(addresses->storePage, builtIn);
        EXPECT_NE(shippedErr.str().find("config: config file \"" + broken + "\""), std::string::npos) << shippedErr.str();
        EXPECT_NE(shippedErr.str().find("(using the built-in web addresses)"), std::string::npos) << shippedErr.str();

        AppOptions named;
        named.configFile = broken;
        // Here the second argument is a sound file, so an empty result proves that a broken named
        // file is not quietly replaced by the shipped one.
        EXPECT_FALSE(ChooseWebAddresses(named, TestWorld::SourcePath("assets/config.json"), namedErr));
        EXPECT_NE(namedErr.str().find("ride-missions: --config: config file \"" + broken + "\""), std::string::npos)
            << namedErr.str();
    }
}

// The README's own example, as written: the script names its scenes folder
// itself and, with no --data-dir, never reaches the player's save.
TEST_F(AppTest, AScriptRunsAsWrittenAndLeavesThePlayersSaveAlone) {
    // This folder is deliberately not created: its mere existence after the runs would show that
    // something was written for the player. The temp folder must exist beforehand, as it is
    // checked for being empty.
    const fs::path home = dir / "xdg";
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    ScopedEnv xdg("XDG_DATA_HOME", home.string());
    ScopedEnv tmpdir("TMPDIR", tmp.string());
    const std::string script = TestWorld::SourcePath("tests/state/progress.rms");
    const std::string trace = (dir / "out.jsonl").string();
    // The same script runs twice because a store left behind by the first run could change what
    // the second one finds.
    for (int run = 0; run < 2; ++run) {
        RunResult r = RunArgs({"--headless", "--script", script, "--trace", trace});
        EXPECT_EQ(r.code, 0) << "run " << run << ": " << r.err;
    }
    EXPECT_FALSE(fs::exists(home)) << "a script run wrote into the player's data folder";
    EXPECT_TRUE(fs::is_empty(tmp)) << "the script's own store outlived the run";
    // --scenes on the command line wins over the script's own line.
    RunResult other = RunArgs({"--headless", "--script", script, "--scenes", (dir / "none").string()});
    // The folder named "none" was never made, so an error that names it shows which of the two
    // scenes folders was used.
    EXPECT_EQ(other.code, 2);
    EXPECT_NE(other.err.find((dir / "none").string() + "/scenes.json"), std::string::npos) << other.err;
}

TEST_F(AppTest, ABadLineAtTheEndRunsNoneOfTheScript) {
    const std::string data = (dir / "data").string();
    RunResult r = RunScript(Script("a.rms", "load 0\nsetting WRITTEN int 1\nframes 99999999999\n"), data);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("a.rms:3: expected frames N"), std::string::npos) << r.err;
    RunResult check = RunScript(Script("b.rms", "expect setting WRITTEN missing\nexpect setting LEVEL_1_LOCKED missing\n"), data);
    EXPECT_EQ(check.code, 0) << check.err;
}

TEST_F(AppTest, AFolderOrAMissingFileIsNoScript) {
    const std::string data = (dir / "data").string();
    // The test's own folder serves as the script path. The two messages differ, so a wrong path
    // and a path to a folder can be told apart.
    RunResult folder = RunScript(dir.string(), data);
    EXPECT_EQ(folder.code, 2);
    EXPECT_NE(folder.err.find("cannot read the script: it is a folder"), std::string::npos) << folder.err;
    RunResult missing = RunScript((dir / "none.rms").string(), data);
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read the script: there is no such file"), std::string::npos) << missing.err;
}

// A scenes folder whose first scene is sound and whose second names a type
// that does not exist.
struct SceneCheckTest : AppTest {
    // The base constructor has already made dir, and its destructor removes this folder along with
    // it. Both files are valid JSON, so Broken.json can fail only on its content.
    SceneCheckTest() {
        scenes = dir / "scenes";
        fs::create_directories(scenes);
        std::ofstream(scenes / "scenes.json") << R"({ "scenes": ["Menu", "Broken"] })";
        std::ofstream(scenes / "Menu.json") << R"({ "name": "Menu", "objects": [ { "name": "Sign" } ] })";
        std::ofstream(scenes / "Broken.json")
            << R"({ "name": "Broken", "objects": [ { "name": "Car", "components": [ { "type": "Hovercraft" } ] } ] })";
    }
    fs::path scenes;
};

TEST_F(SceneCheckTest, EveryListedSceneIsCheckedBeforeTheFirstFrame) {
    const std::string trace = (dir / "t.jsonl").string();
    // Menu comes first in the list and the script-less run never asks for Broken, so five frames
    // would pass if scenes were checked only when loaded.
    RunResult r = RunArgs({"--headless", "--scenes", scenes.string(), "--data-dir", (dir / "data").string(), "--trace",
                           trace, "--frames", "5"});
    EXPECT_EQ(r.code, 2);
    // The part after "at" is a JSON pointer with indexes from 0: the first component of the first
    // object.
    const std::string says = "Broken.json: at /objects/0/components/0";
    const std::size_t at = r.err.find(says);
    ASSERT_NE(at, std::string::npos) << r.err;
    // Searching on from one past the first match finds a second report of the same fault, if there
    // is one.
    EXPECT_EQ(r.err.find(says, at + 1), std::string::npos) << "reported more than once: " << r.err;
    EXPECT_FALSE(fs::exists(dir / "data" / "settings.db")) << "the store was opened for a run that never started";
}

TEST_F(SceneCheckTest, CheckScenesSaysWhichAreBrokenAndExitsAtOnce) {
    RunResult bad = RunArgs({"--check-scenes", "--scenes", scenes.string()});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("Broken.json: at /objects/0/components/0"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.err.find("Menu.json"), std::string::npos) << bad.err;

    // Opening the stream empties the file first, so the broken scene is replaced whole and the
    // next check counts two sound scenes, Menu and Broken.
    std::ofstream(scenes / "Broken.json") << R"({ "name": "Broken", "objects": [] })";
    RunResult good = RunArgs({"--check-scenes", "--scenes", scenes.string()});
    EXPECT_EQ(good.code, 0) << good.err;
    EXPECT_NE(good.out.find("is sound (2 checked)"), std::string::npos) << good.out;

    // Without --scenes the check takes its default folder, so this also fails when a scene there
    // is broken.
    RunResult shipped = RunArgs({"--check-scenes"});
    EXPECT_EQ(shipped.code, 0) << shipped.err;
}

TEST_F(SceneCheckTest, CheckScenesNamesTheIncludedFileAFaultIsIn) {
    fs::create_directories(scenes / "Broken");
    // The scene has no objects of its own; both come from the included files, in this order.
    std::ofstream(scenes / "Broken.json") << R"({ "name": "Broken", "include": ["Broken/sign.json", "Broken/car.json"] })";
    std::ofstream(scenes / "Broken" / "sign.json") << R"({ "objects": [ { "name": "Sign" } ] })";
    std::ofstream(scenes / "Broken" / "car.json")
        << R"({ "objects": [ { "name": "Car", "components": [ { "type": "Hovercraft" } ] } ] })";
    RunResult bad = RunArgs({"--check-scenes", "--scenes", scenes.string()});
    EXPECT_EQ(bad.code, 2);
    // The index counts within car.json: Car is object 0 there, though it would be object 1 if
    // counted after Sign across both includes.
    EXPECT_NE(bad.err.find("Broken/car.json: at /objects/0/components/0/type"), std::string::npos) << bad.err;

    std::ofstream(scenes / "Broken" / "car.json") << R"({ "objects": [ { "name": "Car" } ] })";
    RunResult good = RunArgs({"--check-scenes", "--scenes", scenes.string()});
    EXPECT_EQ(good.code, 0) << good.err;
}

// Watched in the window, a script runs through the window's frames. Closing
// the window stops it there and fails it; the game quitting by itself (the
// quit panel's yes) ends it with what held so far.
TEST_F(AppTest, AScriptWatchedInTheWindowStopsWhenTheGameQuits) {
    struct Case {
        bool byWindow;
        int code;
        const char* says;
    };
    for (const Case& c : {Case{true, Runner::kExpectFailed, "watch.rms:2: the window was closed"}, Case{false, Runner::kOk, ""}}) {
        SCOPED_TRACE(c.byWindow ? "window closed" : "game quit");
        TestWorld w;
        ASSERT_TRUE(w.useScenes("tests/state/scenes"));
        std::ostringstream out, err;
        Runner runner(w.engine(), 1.0f / 60, out, err);
        int frames = 0;
        runner.SetFrame([&](float dt) {
            ++frames;
            w.engine().Frame(dt);
            if (frames == 30) w.engine().Quit(c.byWindow);
        });
        runner.SetStopWhenQuit(true);
        // The last line would fail if it ran, as NEVER is not set anywhere. A result of kOk after
        // the game's own quit therefore shows that the script stopped before reaching it.
        EXPECT_EQ(runner.RunText("frames 10\nframes 100\nexpect setting NEVER 1\n", "watch.rms"), c.code) << err.str();
        EXPECT_EQ(frames, 30);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
}

TEST_F(AppTest, ListTypesShowsTheProgressBehavioursAndTheirOperations) {
    RunResult r = RunArgs({"--list-types"});
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("\"type\":\"LockInApps\""), std::string::npos);
    EXPECT_NE(r.out.find("\"type\":\"LevelLoader\""), std::string::npos);
    // Operations that take an argument are listed with its type in brackets, so a changed
    // parameter type fails here as well as a changed name.
    for (const char* op : {"setFIRST", "check_jetski_locked(int)", "unlock_jetski(int)", "check_world2", "unlock_WORLD2"})
        EXPECT_NE(r.out.find(op), std::string::npos) << op;
    // The output must be JSON line by line, not one document. accept reports a bad line as false
    // where parse would throw, so the loop goes on to show the rest.
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST_F(AppTest, TraceFileHasOneJsonLinePerEvent) {
    const std::string trace = (dir / "trace.jsonl").string();
    RunResult r = RunArgs({"--headless", "--scenes", TestWorld::SourcePath("tests/state/scenes"), "--data-dir",
                     (dir / "data").string(), "--trace", trace, "--script", Script("a.rms", "load 0\n")});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(trace);
    std::string line;
    int scenes = 0, settings = 0;
    while (std::getline(in, line)) {
        // A line that is not JSON makes parse throw, which fails the test. The frame and time
        // fields are required of all events, whatever their kind.
        auto j = nlohmann::json::parse(line);
        ASSERT_TRUE(j.contains("frame") && j.contains("time"));
        if (j["event"] == "scene") ++scenes;
        if (j["event"] == "setting") ++settings;
    }
    EXPECT_EQ(scenes, 2);  // the first scene, then load 0 again
    EXPECT_EQ(settings, 14);  // the first-run locks, and the mark that the records are up to date
}

TEST_F(AppTest, QuittingFromTheMenuEndsTheRunAndKeepsWhatWasStored) {
    const std::string data = (dir / "data").string();
    const std::string menus = TestWorld::SourcePath("tests/menus/scenes");
    // quit_Yes sits in the middle on purpose. The setting before it must be kept, while the two
    // lines after it must not run: the last expectation would turn the exit code to 1.
    RunResult first = RunArgs({"--headless", "--scenes", menus, "--data-dir", data, "--script",
                               Script("quit.rms", "frames 1\ncall Menu accept\nsetting USER_NAME string Rider\n"
                                                  "call Menu quit_Yes\nsetting AfterQuit int 1\n"
                                                  "expect scene \"not reached\"\n")});
    EXPECT_EQ(first.code, 0) << first.err;
    // A second run on the same data folder reads the store from disk, so it shows what was really
    // saved at the quit and that AfterQuit was not.
    RunResult second = RunArgs({"--headless", "--scenes", menus, "--data-dir", data, "--script",
                                Script("check.rms", "expect setting FIRSTTIMEOPENING 0\nexpect setting LEVEL_2_LOCKED 1\n"
                                                    "expect setting USER_NAME Rider\nexpect setting AfterQuit missing\n")});
    EXPECT_EQ(second.code, 0) << second.err;
}

}  // namespace
}  // namespace rm
