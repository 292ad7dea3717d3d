// The soak run on the real game: a short one over two levels touches the
// buttons of every screen it passes, a seed repeats it touch for touch, and a
// bad --soak is turned away by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/soak.h"
#include "tests/app/run_app.h"

namespace rm {
namespace {

struct Soaked {
    std::vector<LevelSoak> levels;
    std::vector<std::string> log;
};

class SoakTest : public ::testing::Test {
protected:
    SoakTest() {
        options_.headless = true;
        options_.soakSeconds = 50.0f;
    }

    Soaked Soak(std::uint64_t seed, std::initializer_list<int> levels) {
        Soaked s;
        options_.seed = seed;
        std::ostringstream err;
        for (int level : levels) s.levels.push_back(SoakLevel(options_, level, err, &s.log));
        EXPECT_EQ(err.str(), "");
        return s;
    }

    static bool Touched(const Soaked& s, const std::string& how, const std::string& part) {
        return std::any_of(s.log.begin(), s.log.end(), [&](const std::string& line) {
            return line.find(" " + how + " ") != std::string::npos && line.find(part) != std::string::npos;
        });
    }

    AppOptions options_;
};

TEST_F(SoakTest, TwoLevelsAreRiddenThroughTheirButtonsAndASeedRepeatsEveryTouch) {
    const Soaked first = Soak(3, {1, 2});
    for (const LevelSoak& r : first.levels) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_EQ(r.problem, "");
        EXPECT_EQ(r.frames, 3000);
        EXPECT_GT(r.held, 0);
        EXPECT_GT(r.tapped, 0);
        EXPECT_GT(r.ridingFrames, r.frames / 2);
        EXPECT_GE(r.last.residentKb, 0);
    }
    // The ride controls are held; the instructions' OK, pause, the pause
    // dialog, and, once its menu button has left the level, the main menu
    // and the level selection's Play are tapped on the way back.
    const struct {
        const char* how;
        const char* button;
    } kinds[] = {
        {"hold", "Hud/Bike"},     {"tap", "Brief/StoryBg/OkBtn"}, {"tap", "Hud/PauseBtn"},
        {"tap", "PauseDialog/"},  {"tap", "Canvas/Buttons/"},     {"tap", "Canvas/Play"},
    };
    for (const auto& k : kinds) EXPECT_TRUE(Touched(first, k.how, k.button)) << k.how << " " << k.button;
    EXPECT_EQ(first.levels[1].left, 1);
    EXPECT_EQ(first.levels[1].backByButtons, 1);

    const Soaked again = Soak(3, {1, 2});
    EXPECT_EQ(again.log, first.log);
    for (std::size_t i = 0; i < first.levels.size(); ++i) EXPECT_EQ(again.levels[i].digest, first.levels[i].digest);

    // Another seed rides otherwise; this one lets level 2's clock run out.
    const Soaked other = Soak(11, {2});
    EXPECT_NE(other.levels[0].digest, first.levels[1].digest);
    EXPECT_EQ(other.levels[0].timeOvers, 1);
    EXPECT_TRUE(Touched(other, "tap", "TimeOverDialog/"));
}

TEST_F(SoakTest, TheCommandLineSoakReportsEachLevelAndASummary) {
    const RunResult r = RunArgs({"--soak", "2", "--level", "4", "--seed", "5"});
    const std::string& out = r.out;
    EXPECT_EQ(r.code, 0) << out << r.err;
    EXPECT_NE(out.find("soak level=4 frames=120 game_s=2.0 "), std::string::npos) << out;
    EXPECT_NE(out.find(" ok\n"), std::string::npos) << out;
    EXPECT_NE(out.find("soak: 1 level(s), 120 frames"), std::string::npos) << out;
}

TEST(SoakFlags, ABadSoakIsNamed) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--soak"}, "flag --soak needs a value"},
        {{"--soak", "0"}, "flag --soak: expected seconds of game time per level"},
        {{"--soak", "-30"}, "flag --soak: expected seconds"},
        {{"--soak", "ten"}, "got \"ten\""},
        {{"--soak", "nan"}, "got \"nan\""},
        {{"--soak", "1e9"}, "at most 86400"},
        {{"--soak", "30", "--frames", "10"}, "--soak plays by itself"},
        {{"--soak", "30", "--script", "x.rms"}, "--soak plays by itself"},
        {{"--soak", "30", "--data-dir", "/tmp"}, "--soak plays by itself on stores of its own"},
    };
    for (const auto& c : cases) {
        const RunResult r = RunArgs(c.args);
        EXPECT_EQ(r.code, 2) << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace rm
