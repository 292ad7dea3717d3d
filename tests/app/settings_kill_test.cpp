// The game killed at random moments while it writes progress: every write it
// reported as saved (a "setting" line in its trace) is in the store when the
// game starts again, and the store always opens healthy.
//
// RM_KILLS sets how many kills (50 by default), RM_KILL_SEED replays a run;
// scripts/kill_test.sh runs it for longer.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/settings/sqlite_settings.h"
#include "tests/support/test_world.h"

extern char** environ;

namespace rm {
namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerRun = 400;
constexpr const char* kCounter = "kill.last";

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Three writes a frame: two keys of their own and a counter that only grows.
std::string WritingScript(int run) {
    std::string s;
    for (int f = 0; f < kFramesPerRun; ++f) {
        const std::string key = "kill." + std::to_string(run) + "." + std::to_string(f);
        s += "setting " + key + ".a int " + std::to_string(f) + "\n";
        s += "setting " + key + ".b string \"frame " + std::to_string(f) + "\"\n";
        s += "setting " + std::string(kCounter) + " int " + std::to_string(run * kFramesPerRun + f) + "\n";
        s += "frames 1\n";
    }
    return s;
}

struct Game {
    pid_t pid = -1;
    std::FILE* trace = nullptr;  // the game's trace, as it writes it
};

Game Start(const fs::path& dir, const fs::path& script, const fs::path& errors) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string exe = RM_GAME_EXE;
    std::vector<std::string> args = {exe,      "--headless", "--scenes", TestWorld::SourcePath("tests/state/scenes"),
                                     "--data-dir", (dir / "data").string(), "--script", script.string(),
                                     "--trace",    "/dev/stdout"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Game g;
    const int rc = posix_spawn(&g.pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return {};
    }
    g.trace = fdopen(fds[0], "r");
    return g;
}

// The stored value matches what the game reported; the counter may have
// moved on past the report, never back.
void ExpectStored(Settings& store, const std::string& key, const nlohmann::json& reported) {
    SCOPED_TRACE(key);
    if (key == kCounter) {
        EXPECT_GE(store.GetInt(key, -1), reported.get<int>());
    } else if (reported.is_null()) {
        EXPECT_FALSE(store.HasKey(key));
    } else if (reported.is_number_integer()) {
        EXPECT_EQ(store.Get(key), SettingValue{reported.get<int>()});
    } else if (reported.is_number()) {
        EXPECT_EQ(store.Get(key), SettingValue{reported.get<float>()});
    } else {
        EXPECT_EQ(store.Get(key), SettingValue{reported.get<std::string>()});
    }
}

TEST(SettingsKill, EveryReportedWriteSurvivesAKilledGame) {
    const long kills = EnvNumber("RM_KILLS", 50);
    const auto seed = static_cast<std::uint32_t>(EnvNumber("RM_KILL_SEED", std::random_device{}()));
    SCOPED_TRACE("RM_KILL_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);

    const fs::path dir = fs::path(::testing::TempDir()) / ("settings-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::map<std::string, nlohmann::json> reported;  // the last value reported for each key
    int killed = 0, writesReported = 0;

    for (int run = 0; run < kills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const fs::path script = dir / "write.rms";
        std::ofstream(script) << WritingScript(run);
        const fs::path errors = dir / "stderr.txt";
        Game game = Start(dir, script, errors);
        ASSERT_NE(game.pid, -1) << "cannot start " << RM_GAME_EXE;

        // Killed after a random number of trace lines (none: while it starts
        // and recovers the last run's journal), a random spin later.
        const int afterLines = std::uniform_int_distribution<int>(0, 120)(rng);
        const int spin = std::uniform_int_distribution<int>(0, 4000)(rng);
        std::map<std::string, nlohmann::json> thisRun;
        int lines = 0;
        bool sent = false;
        auto kill = [&] {
            for (int i = 0; i < spin; ++i) sched_yield();
            ::kill(game.pid, SIGKILL);
            sent = true;
        };
        if (afterLines == 0) kill();
        char* line = nullptr;
        size_t cap = 0;
        // Read to the end: lines written just before the kill were reported too.
        while (getline(&line, &cap, game.trace) > 0) {
            auto event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object() && event.value("event", "") == "setting") {
                thisRun[event["key"].get<std::string>()] = event["value"];
                ++writesReported;
            }
            if (++lines == afterLines && !sent) kill();
        }
        std::free(line);
        std::fclose(game.trace);
        int status = 0;
        ASSERT_EQ(waitpid(game.pid, &status, 0), game.pid);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killed;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "the game failed on its own: " << std::ifstream(errors).rdbuf();
        }

        auto opened = SqliteSettings::Open((dir / "data").string());
        ASSERT_EQ(opened.message, "") << "the store did not reopen healthy";
        for (const auto& [key, value] : thisRun) {
            ExpectStored(*opened.store, key, value);
            reported[key] = value;
        }
        if (::testing::Test::HasFailure()) break;
    }
    // And nothing saved by one run was lost to a later one.
    auto opened = SqliteSettings::Open((dir / "data").string());
    for (const auto& [key, value] : reported) ExpectStored(*opened.store, key, value);
    std::printf("settings kill test: %d of %ld runs killed, %d reported writes checked (RM_KILL_SEED=%u)\n", killed,
                kills, writesReported, seed);
    EXPECT_GT(killed, kills / 2) << "most runs should end in a kill";
    opened.store.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rm
