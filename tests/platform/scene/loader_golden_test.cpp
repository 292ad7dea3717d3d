// The gameplay scene, built object by object, against what the loader built
// before it read files into its own document: every object's path, name, tag,
// state and transform, and every component's fields as the registry reads
// them back. Set RM_WRITE_SCENE_GOLDEN=1 to write the file afresh after a
// deliberate change to the scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "tests/platform/scene/scene_dump.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

using test::DumpScene;

TEST(SceneLoaderGolden, GamePlayBuildsAsItAlwaysHas) {
    TestWorld w;
    ASSERT_TRUE(w.load("assets/scenes/GamePlay.json"));
    const std::vector<std::string> lines = DumpScene(w.scene());
    const std::string golden = TestWorld::SourcePath("tests/platform/scene/golden/GamePlay.objects.jsonl");
    if (const char* write = std::getenv("RM_WRITE_SCENE_GOLDEN"); write && std::string(write) == "1") {
        std::ofstream out(golden);
        for (const std::string& l : lines) out << l << "\n";
        GTEST_SKIP() << "wrote " << golden;
    }
    std::ifstream in(golden);
    ASSERT_TRUE(in) << golden;
    std::vector<std::string> expected;
    for (std::string l; std::getline(in, l);) expected.push_back(l);
    ASSERT_GT(expected.size(), 1000u) << "the golden holds the whole scene";
    const std::size_t n = std::min(lines.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(lines[i], expected[i]) << "object " << i;
    EXPECT_EQ(lines.size(), expected.size());
}

}  // namespace
}  // namespace rm
