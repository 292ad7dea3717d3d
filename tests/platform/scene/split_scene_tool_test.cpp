// The tool that spreads the gameplay scene over files: what it writes builds
// the scene the game ships, object for object; joined again it builds the
// same; and run on its own output it writes the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/scene/scene_dump.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Dump(const std::string& file) {
    TestWorld w;
    EXPECT_TRUE(w.engine().scenes().LoadFileNow(file, 2)) << w.engine().scenes().lastError();
    return w.engine().scene() ? test::DumpScene(*w.engine().scene()) : std::vector<std::string>{};
}

// The tool's report of what it wrote goes nowhere; a run that writes to a file says so itself.
int Shell(const std::string& command, const std::string& out = "/dev/null") {
    return std::system((command + " >" + out).c_str());
}

void ExpectSame(const std::vector<std::string>& built, const std::vector<std::string>& expected) {
    ASSERT_EQ(built.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(built[i], expected[i]) << "object " << i;
}

TEST(SplitSceneTool, SpreadJoinedAndRespreadItBuildsTheShippedGamePlay) {
    if (Shell("python3 --version") != 0) GTEST_SKIP() << "no python3";
    const fs::path out = fs::path(::testing::TempDir()) / "split-scene-tool";
    const fs::path again = out / "again";
    fs::remove_all(out);
    fs::create_directories(again);
    const std::string tool = TestWorld::SourcePath("scripts/split_scene.py");
    const std::string shipped = TestWorld::SourcePath("assets/scenes/GamePlay.json");
    ASSERT_EQ(Shell("python3 " + tool + " --out-dir " + out.string() + " " + shipped), 0);
    ASSERT_EQ(Shell("python3 " + tool + " --join " + (out / "GamePlay.json").string(), (out / "Joined.json").string()), 0);
    ASSERT_EQ(Shell("python3 " + tool + " --out-dir " + again.string() + " " + (out / "GamePlay.json").string()), 0);

    const std::vector<std::string> expected = Dump(shipped);
    ASSERT_GT(expected.size(), 1000u);
    ExpectSame(Dump((out / "GamePlay.json").string()), expected);
    ExpectSame(Dump((out / "Joined.json").string()), expected);

    std::size_t pieces = 0;
    for (const auto& e : fs::directory_iterator(out / "GamePlay")) {
        ++pieces;
        EXPECT_EQ(Slurp(e.path()), Slurp(again / "GamePlay" / e.path().filename())) << e.path();
    }
    EXPECT_GT(pieces, 10u) << "templates, the town, each level group, the player and the HUD";
    EXPECT_EQ(Slurp(out / "GamePlay.json"), Slurp(again / "GamePlay.json"));
}

}  // namespace
}  // namespace rm
