// The executable end to end, in process: flags, runner exit codes, stored
// progress across runs and a damaged store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "app/runner.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int code;
    std::string out, err;
};

RunResult RunArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "ride-missions");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunApp(static_cast<int>(argv.size()), argv.data());
    RunResult r{code, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
    return r;
}

struct AppTest : ::testing::Test {
    AppTest() {
        dir = fs::path(::testing::TempDir()) / ("app-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        GameManager::ResetToFirstUse();
    }
    ~AppTest() override { fs::remove_all(dir); }
    std::string Script(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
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
    ASSERT_EQ(first.code, 0) << first.err;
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
    RunResult r = RunScript(Script("a.rms", "load 0\nexpect setting LEVEL_2_LOCKED 1\n"), data.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("settings.db"), std::string::npos) << r.err;
    int setAside = 0;
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().rfind("settings.db.corrupt", 0) == 0) ++setAside;
    EXPECT_EQ(setAside, 1);
}

TEST_F(AppTest, ExitCodesTellPassFailAndBadInput) {
    const std::string data = (dir / "data").string();
    struct Case {
        const char* script;
        int code;
        const char* says;
    };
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
    const Case cases[] = {
        {{"--level", "13"}, "--level"},
        {{"--frame-time", "-1"}, "--frame-time"},
        {{"--bogus"}, "\"--bogus\""},
        {{"--script"}, "needs a value"},
        {{"--vehicle", "2"}, "needs --level"},
        {{"--headless", "--scenes", "/nonexistent/scenes"}, "scenes.json"},
    };
    for (const auto& c : cases) {
        RunResult r = RunArgs(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(AppTest, ListTypesShowsTheProgressBehavioursAndTheirOperations) {
    RunResult r = RunArgs({"--list-types"});
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("\"type\":\"LockInApps\""), std::string::npos);
    EXPECT_NE(r.out.find("\"type\":\"LevelLoader\""), std::string::npos);
    for (const char* op : {"setFIRST", "check_jetski_locked(int)", "unlock_jetski(int)", "check_world2", "unlock_WORLD2"})
        EXPECT_NE(r.out.find(op), std::string::npos) << op;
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
        auto j = nlohmann::json::parse(line);
        ASSERT_TRUE(j.contains("frame") && j.contains("time"));
        if (j["event"] == "scene") ++scenes;
        if (j["event"] == "setting") ++settings;
    }
    EXPECT_EQ(scenes, 2);  // the first scene, then load 0 again
    EXPECT_EQ(settings, 13);
}

TEST_F(AppTest, QuittingFromTheMenuEndsTheRunAndKeepsWhatWasStored) {
    const std::string data = (dir / "data").string();
    const std::string menus = TestWorld::SourcePath("tests/menus/scenes");
    RunResult first = RunArgs({"--headless", "--scenes", menus, "--data-dir", data, "--script",
                               Script("quit.rms", "frames 1\ncall Menu accept\nsetting USER_NAME string Rider\n"
                                                  "call Menu quit_Yes\nsetting AfterQuit int 1\n"
                                                  "expect scene \"not reached\"\n")});
    EXPECT_EQ(first.code, 0) << first.err;
    RunResult second = RunArgs({"--headless", "--scenes", menus, "--data-dir", data, "--script",
                                Script("check.rms", "expect setting FIRSTTIMEOPENING 0\nexpect setting LEVEL_2_LOCKED 1\n"
                                                    "expect setting USER_NAME Rider\nexpect setting AfterQuit missing\n")});
    EXPECT_EQ(second.code, 0) << second.err;
}

}  // namespace
}  // namespace rm
