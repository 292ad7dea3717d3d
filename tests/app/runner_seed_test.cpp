// A script that fixes its own seed in its opening comment lines plays the
// same whatever --seed says, and a bad seed line is bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/state/game_manager.h"
#include "tests/app/run_app.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

// The first rider's engine power and throttle are drawn at its start.
constexpr const char* kDraw = "load 0\nframes 2\ndump Rider0\n";

struct RunnerSeed : ::testing::Test {
    RunnerSeed() {
        dir = fs::path(::testing::TempDir()) / ("seed-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~RunnerSeed() override { fs::remove_all(dir); }
    RunResult Run(const std::string& text, const std::string& seed) {
        GameManager::ResetToFirstUse();
        const fs::path script = dir / "draw.rms";
        std::ofstream(script) << text;
        return RunArgs({"--headless", "--scenes", TestWorld::SourcePath("tests/riding/scenes"), "--seed", seed,
                        "--script", script.string()});
    }
    fs::path dir;
};

TEST_F(RunnerSeed, TheScriptsOwnSeedWinsOverTheCommandLine) {
    const RunResult seven = Run(kDraw, "7");
    const RunResult three = Run(kDraw, "3");
    ASSERT_EQ(seven.code, 0) << seven.err;
    ASSERT_EQ(three.code, 0) << three.err;
    ASSERT_NE(seven.out, three.out) << "the draw must tell the seeds apart";

    const RunResult fixed = Run(std::string("# Fixed for its draw.\n\n# seed: 7\n") + kDraw, "3");
    EXPECT_EQ(fixed.code, 0) << fixed.err;
    EXPECT_EQ(fixed.out, seven.out);
    EXPECT_NE(fixed.err.find("draw.rms fixes its own seed, 7; --seed 3 is not used"), std::string::npos) << fixed.err;

    const RunResult same = Run(std::string("# seed: 7\n") + kDraw, "7");
    EXPECT_EQ(same.out, seven.out);
    EXPECT_EQ(same.err.find("not used"), std::string::npos) << same.err;

    // Past the first command a seed line is only a comment.
    const RunResult late = Run(std::string("load 0\n# seed: 7\nframes 2\ndump Rider0\n"), "3");
    EXPECT_EQ(late.out, three.out);
}

TEST_F(RunnerSeed, ASeedLineWithoutAWholeNumberIsBadInput) {
    for (const char* value : {"seven", "", "-1", "1.5", "99999999999999999999999"}) {
        const RunResult r = Run(std::string("# A draw.\n# seed: ") + value + "\n" + kDraw, "3");
        EXPECT_EQ(r.code, 2) << value;
        EXPECT_NE(r.err.find("draw.rms:2: expected \"# seed: N\""), std::string::npos) << value << ": " << r.err;
        EXPECT_EQ(r.out, "") << value << ": nothing ran";
    }
}

}  // namespace
}  // namespace rm
