// Scene files that include others: the scene built from the pieces is the one
// the same objects build in a single file, and every fault in a piece names
// that piece and the pointer inside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/scene/scene_loader.h"
#include "tests/platform/scene/scene_dump.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

// A scenes folder of the test's own, filled with the given files.
std::string WriteFolder(const std::map<std::string, std::string>& files) {
    // Named after the running test, so tests do not share a folder; whatever an earlier run left
    // there is wiped first.
    const fs::path root = fs::path(::testing::TempDir()) /
                          (std::string("include-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    for (const auto& [name, text] : files) {
        fs::create_directories((root / name).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a loader opens the file.
        std::ofstream(root / name, std::ios::binary) << text;
    }
    return root.string();
}

// Takes a SceneBuild through its steps in order, Parse, Build, Finish and TakeScene, and returns
// the scene as dump lines that can be compared. A build that yields no scene gives an empty list,
// and `files`, when given, receives the paths the build read.
std::vector<std::string> Built(TestWorld& w, const std::string& file, std::vector<std::string>* files = nullptr) {
    SceneBuild b(w.engine(), file, 2);
    LoadError err;
    EXPECT_TRUE(b.Parse(err)) << err.message();
    // One call is expected to reach Done; nothing here resumes a build that stops part way.
    EXPECT_EQ(b.Build(1 << 20, err), SceneBuild::Status::Done) << err.message();
    EXPECT_TRUE(b.Finish(err)) << err.message();
    if (files) *files = b.files();
    auto scene = b.TakeScene();
    return scene ? test::DumpScene(*scene) : std::vector<std::string>{};
}

TEST(SceneInclude, PiecesBuildTheSameSceneAsOneFile) {
    // The scene files name "Probe" as a component type, so it has to be registered before they are
    // loaded.
    test::Probe::RegisterOnce();
    // Templates in one piece used by objects in another, a reference across
    // pieces, a piece in a sub-folder that includes a sibling by "..", and the
    // top file's own objects after its includes.
    const std::string whole = R"({"name": "World",
      "templates": {"Post": {"tag": "Pole", "scale": [1, 3, 1], "children": [{"name": "Lamp"}]}},
      "objects": [
        {"name": "Town", "children": [{"name": "P1", "template": "Post", "position": [1, 0, 0]}]},
        {"name": "Level1", "active": false,
         "components": [{"type": "Probe", "value": 7, "other": "Town/P1/Lamp"}]},
        {"name": "Level2", "children": [{"name": "P2", "template": "Post"}]},
        {"name": "Hud"}]})";
    // Include paths are relative to the file that holds them: from World/levels,
    // "../levels/../level2.json" leads to World/level2.json. Level1 and Level2 both come from that
    // last piece, in the order the single file has them.
    const std::string root = WriteFolder({
        {"Whole.json", whole},
        {"World.json", R"({"name": "World",
            "include": ["World/templates.json", "World/town.json", "./World/levels/level1.json"],
            "objects": [{"name": "Hud"}]})"},
        {"World/templates.json",
         R"({"templates": {"Post": {"tag": "Pole", "scale": [1, 3, 1], "children": [{"name": "Lamp"}]}}})"},
        {"World/town.json",
         R"({"objects": [{"name": "Town", "children": [{"name": "P1", "template": "Post", "position": [1, 0, 0]}]}]})"},
        {"World/levels/level1.json", R"({"include": ["../levels/../level2.json"], "objects": []})"},
        {"World/level2.json", R"({"objects": [
            {"name": "Level1", "active": false, "components": [{"type": "Probe", "value": 7, "other": "Town/P1/Lamp"}]},
            {"name": "Level2", "children": [{"name": "P2", "template": "Post"}]}]})"},
    });
    TestWorld w;
    std::vector<std::string> files;
    const std::vector<std::string> split = Built(w, root + "/World.json", &files);
    const std::vector<std::string> one = Built(w, root + "/Whole.json");
    // Town, P1 and its Lamp, Level1, Level2, P2 and its Lamp, and Hud. The count keeps two empty
    // dumps from passing as equal.
    ASSERT_EQ(split.size(), 8u);
    EXPECT_EQ(split, one);
    // Each file comes before the ones it includes, in the order they are listed, and "./" and ".."
    // are gone from the paths.
    const std::vector<std::string> expectedFiles = {root + "/World.json", root + "/World/templates.json",
                                                    root + "/World/town.json", root + "/World/levels/level1.json",
                                                    root + "/World/level2.json"};
    EXPECT_EQ(files, expectedFiles);
}

// Each row writes its pieces beside the same top file, loads that and checks the error's file,
// pointer and wording. A fault is blamed on the file that contains it: a missing piece on the file
// whose include list names it, a bad template field on the piece that defines the template, not
// the one that uses it.
TEST(SceneInclude, FaultsNameThePieceAndThePointerInIt) {
    test::Probe::RegisterOnce();
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;  // besides the top file, which includes "S/a.json"
        const char* file;                          // the file the error names, in the folder
        const char* pointer;
        // A fragment looked for anywhere in the message, so the rest of the wording can change
        // freely.
        const char* expected;
    };
    const std::string top = R"({"name": "S", "include": ["S/a.json"]})";
    const Case cases[] = {
        {"a bad field in a piece",
         {{"S/a.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "value": "x"}]}]})"}},
         "S/a.json", "/objects/0/components/0/value", "an integer"},
        {"a bad field in a template of another piece",
         {{"S/a.json", R"({"include": ["t.json"], "objects": [{"template": "T"}]})"},
          {"S/t.json", R"({"templates": {"T": {"components": [{"type": "Probe", "speed": true}]}}})"}},
         "S/t.json", "/templates/T/components/0/speed", "a number"},
        {"a syntax error in a piece", {{"S/a.json", R"({"objects": [{"name": "A",]})"}}, "S/a.json", "/objects/0",
         ""},
        {"a missing piece", {{"S/b.json", "{}"}}, "S.json", "/include/0", "cannot be read"},
        {"an absolute path", {{"S/a.json", R"({"include": ["/etc/passwd"]})"}}, "S/a.json", "/include/0",
         "stays inside the scenes folder"},
        {"a path out of the folder", {{"S/a.json", R"({"include": ["../../x.json"]})"}}, "S/a.json", "/include/0",
         "stays inside the scenes folder"},
        {"a cycle", {{"S/a.json", R"({"include": ["b.json"]})"}, {"S/b.json", R"({"include": ["a.json"]})"}},
         "S/b.json", "/include/0", "never include themselves"},
        {"the top file included again", {{"S/a.json", R"({"include": ["../S.json"]})"}}, "S/a.json", "/include/0",
         "never include themselves"},
        {"a piece included twice",
         {{"S/a.json", R"({"include": ["b.json", "b.json"]})"}, {"S/b.json", R"({"objects": []})"}}, "S/a.json",
         "/include/1", "included once"},
        {"a template defined twice",
         {{"S/a.json", R"({"include": ["b.json"], "templates": {"T": {}}})"}, {"S/b.json", R"({"templates": {"T": {}}})"}},
         "S/a.json", "/templates/T", "already a template of"},
        {"a name in a piece", {{"S/a.json", R"({"name": "Other"})"}}, "S/a.json", "/name", "included file"},
        {"include not a list", {{"S/a.json", R"({"include": "b.json"})"}}, "S/a.json", "/include", "a list"},
        {"an include not a string", {{"S/a.json", R"({"include": [3]})"}}, "S/a.json", "/include/0", "a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto files = c.files;
        // Goes into a copy, as the table is const. Every row gets this top file, so a row cannot
        // bring an "S.json" of its own.
        files["S.json"] = top;
        const std::string root = WriteFolder(files);
        TestWorld w;
        // Makes sure a scene is running before the load fails; the last check in the loop looks
        // for it by its name, "Test".
        w.scene();
        EXPECT_FALSE(w.engine().scenes().LoadFileNow(root + "/S.json"));
        // The exact start of the message, for example "<root>/S/a.json: at /include/0: expected ".
        const std::string want = root + "/" + c.file + ": at " + c.pointer + ": expected ";
        const std::string& err = w.engine().scenes().lastError();
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix.
        EXPECT_EQ(err.rfind(want, 0), 0u) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_EQ(w.engine().scene()->name(), "Test") << "the running scene stays";
    }
}

TEST(SceneInclude, IncludesNestedTooDeepAreRefused) {
    // Builds a chain in which each file includes the next. With a limit of 16 the loop writes f0
    // to f17, and f17 names an f18 that does not exist, so the depth must be refused before the
    // chain runs out, or the error would be about an unreadable file.
    std::map<std::string, std::string> files;
    for (int i = 0; i <= kMaxIncludeDepth + 1; ++i)
        files["f" + std::to_string(i) + ".json"] = R"({"include": ["f)" + std::to_string(i + 1) + R"(.json"]})";
    // Replaces the loop's f0 with a top file that has a scene name, which only the top file may
    // have.
    files["f0.json"] = R"({"name": "Deep", "include": ["f1.json"]})";
    const std::string root = WriteFolder(files);
    TestWorld w;
    EXPECT_FALSE(w.engine().scenes().LoadFileNow(root + "/f0.json"));
    // The 16 is written out here while the chain's length follows kMaxIncludeDepth, so a new limit
    // means changing this text too.
    EXPECT_NE(w.engine().scenes().lastError().find("at most 16 deep"), std::string::npos)
        << w.engine().scenes().lastError();
}

}  // namespace
}  // namespace rm
