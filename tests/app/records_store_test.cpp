// A player's store as the game found it before it kept records: opened by
// the game, its unlocks and name stay, the records mark is added, and a
// record that does not hold up is refused with a message naming its key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/state/game_manager.h"
#include "platform/settings/sqlite_settings.h"
#include "tests/app/run_app.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

struct RecordsStore : ::testing::Test {
    RecordsStore() {
        dir = fs::path(::testing::TempDir()) / ("records-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        GameManager::ResetToFirstUse();
    }
    ~RecordsStore() override { fs::remove_all(dir); }
    RunResult Run(const std::string& script) {
        const fs::path p = dir / "a.rms";
        std::ofstream(p) << script;
        return RunArgs({"--headless", "--scenes", TestWorld::SourcePath("tests/state/scenes"), "--data-dir",
                        (dir / "data").string(), "--trace", (dir / "trace.jsonl").string(), "--script", p.string()});
    }
    fs::path dir;
};

TEST_F(RecordsStore, OpensWithItsUnlocksAndRefusesOnlyTheBadRecord) {
    {
        auto opened = SqliteSettings::Open((dir / "data").string());
        ASSERT_TRUE(opened.store) << opened.message;
        Settings& s = *opened.store;
        s.SetInt("first_time_lock_items", 1);
        for (int level = 1; level <= 12; ++level) s.SetInt("LEVEL_" + std::to_string(level) + "_LOCKED", level > 5);
        s.SetString("USER_NAME", "Ann");
        s.SetFloat("BEST_TIME_2", 31.5f);
        s.SetFloat("BEST_LEFT_2", 8.5f);
        s.SetInt("STARS_2", 2);
        s.SetFloat("BEST_TIME_3", 20);
        s.SetFloat("BEST_LEFT_3", 60);
        s.SetInt("STARS_3", 9);
        s.Flush();
    }
    RunResult first = Run(
        "expect setting LEVEL_5_LOCKED 0\nexpect setting LEVEL_6_LOCKED 1\nexpect setting USER_NAME Ann\n"
        "expect setting RECORDS_VERSION 1\nexpect setting STARS_2 2\nexpect setting BEST_TIME_2 31.5\n"
        "expect setting STARS_3 missing\nexpect setting BEST_TIME_3 missing\n");
    EXPECT_EQ(first.code, 0) << first.out << first.err;
    EXPECT_NE(first.err.find("STARS_3"), std::string::npos) << first.err;
    EXPECT_EQ(first.err.find("STARS_2"), std::string::npos) << first.err;
    std::ifstream trace(dir / "trace.jsonl");
    const std::string traced((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
    EXPECT_NE(traced.find("\"event\":\"record\""), std::string::npos) << traced;

    // The refusal was saved: the next start has nothing to say.
    RunResult second = Run("expect setting STARS_3 missing\nexpect setting STARS_2 2\nexpect setting LEVEL_5_LOCKED 0\n");
    EXPECT_EQ(second.code, 0) << second.out << second.err;
    EXPECT_EQ(second.err.find("refused"), std::string::npos) << second.err;
}

}  // namespace
}  // namespace rm
