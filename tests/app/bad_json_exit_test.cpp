// A JSON problem in any file the game reads at start -- a scene, the scene
// list, the web-address config -- ends the run with exit 2, naming the file and
// the JSON pointer, and nothing escapes as an exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

TEST(BadJsonExit, EveryJsonFileTheGameReadsExitsTwoWithFileAndPointer) {
    // Each row breaks one of the three files and leaves the other two good, so the file and
    // pointer in the message can only come from the intended mistake.
    struct Case {
        const char* what;
        const char* list;     // scenes.json
        const char* scene;    // the one scene, S.json
        const char* config;   // config.json
        const char* file;     // the file the message names
        const char* pointer;  // and where in it
    };
    const char* goodList = R"({"scenes":["S"]})";
    const char* goodScene = R"({"name":"S","objects":[]})";
    const char* goodConfig = R"({"store_page":"https://store.example/"})";
    // 1e309 is correct JSON grammar but larger than a double can hold, about 1.8e308. 4294967297
    // is 2^32 + 1: cut down to 32 bits it becomes 1, which would pass as an axis or as true, so
    // the range has to be checked before narrowing. "../S" would lead out of the scenes folder.
    const Case cases[] = {
        {"scene number", goodList, R"({"name":"S","objects":[{"name":"A","position":[1e309,0,0]}]})", goodConfig,
         "S.json", "at /objects/0/position/0"},
        {"scene int range", goodList,
         R"({"name":"S","objects":[{"name":"A","components":[{"type":"CapsuleCollider","axis":4294967297}]}]})",
         goodConfig, "S.json", "at /objects/0/components/0/axis: expected an integer from -2147483648 to 2147483647, got 4294967297"},
        {"scene bool range", goodList,
         R"({"name":"S","objects":[{"name":"A","components":[{"type":"CapsuleCollider","trigger":4294967297}]}]})",
         goodConfig, "S.json", "at /objects/0/components/0/trigger: expected true or false"},
        {"scene list number", R"({"scenes":["S", 1e309]})", goodScene, goodConfig, "scenes.json", "at /scenes/1"},
        {"scene list escape", R"({"scenes":["../S"]})", goodScene, goodConfig, "scenes.json", "at /scenes/0"},
        {"config number", goodList, goodScene, R"({"store_page": 1e309})", "config.json", "at /store_page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row uses the same path, so it is emptied before the files are written. Otherwise a
        // store from the row before could remain.
        const fs::path dir = fs::path(::testing::TempDir()) / ("bad-json-exit-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "scenes.json") << c.list;
        std::ofstream(dir / "scenes" / "S.json") << c.scene;
        std::ofstream(dir / "config.json") << c.config;
        // The first entry takes the place of the program name, since RunApp receives its arguments
        // in the form main does.
        std::vector<std::string> args = {"ride-missions", "--headless", "--no-ads",
                                         "--scenes", (dir / "scenes").string(),
                                         "--data-dir", (dir / "data").string(),
                                         "--config", (dir / "config.json").string(), "--frames", "1"};
        // These pointers lead into the strings held by args, so args must stay unchanged and alive
        // until RunApp returns.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        // Calls the app's entry point directly, so an exception that got out of it would fail the
        // test instead of becoming an exit code.
        const int code = RunApp(static_cast<int>(argv.size()), argv.data());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << err;
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        EXPECT_NE(err.find(c.pointer), std::string::npos) << err;
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace rm
