// The power cut at random moments while the store writes (in a commit, or
// while closing folds the journal back): every write it reported as saved
// is there when the game starts again, on a store that opens healthy.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "platform/settings/sqlite_settings.h"
#include "tests/platform/settings/faulty_disk.h"
#include "tests/platform/settings/store_files.h"

namespace rm {
namespace {

using namespace rm::testing;

constexpr int kCuts = 40;
constexpr int kFrames = 40;
constexpr const char* kCounter = "last";

// In a child process, so the cut can end it on the spot: one line on out
// for each write the store reports saved.
[[noreturn]] void WriteUntilThePowerGoes(const std::string& dir, int cut, int atWrite, int out) {
    FaultyDisk disk;
    auto r = SqliteSettings::Open(dir);
    if (r.inMemory || !r.message.empty()) _exit(3);
    r.store->SetObserver([out](std::string_view key, const std::optional<SettingValue>& v) {
        const std::string line = std::string(key) + " " + std::to_string(std::get<int>(*v)) + "\n";
        if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
    });
    disk.CutPowerAtWrite(atWrite);
    for (int f = 0; f < kFrames; ++f) {
        r.store->SetInt("cut." + std::to_string(cut) + "." + std::to_string(f), f);
        r.store->SetInt(kCounter, cut * kFrames + f);
        r.store->Commit();
    }
    r.store.reset();
    _exit(0);
}

void ExpectStored(Settings& store, const std::map<std::string, int>& reported) {
    for (const auto& [key, value] : reported) {
        SCOPED_TRACE(key);
        // The counter may have moved on past its report, never back.
        if (key == kCounter) {
            EXPECT_GE(store.GetInt(key, -1), value);
        } else {
            EXPECT_EQ(store.GetInt(key, -1), value);
        }
    }
}

TEST(SettingsPowerCut, EveryReportedWriteSurvives) {
    const char* seedText = std::getenv("RM_KILL_SEED");
    const auto seed = static_cast<std::uint32_t>(seedText ? std::strtoul(seedText, nullptr, 10) : std::random_device{}());
    SCOPED_TRACE("RM_KILL_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    TempDir tmp;
    std::map<std::string, int> reported;
    for (int cut = 0; cut < kCuts; ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        // Past the last write the run ends whole, which must hold too.
        const int atWrite = std::uniform_int_distribution<int>(1, 4 * kFrames)(rng);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            WriteUntilThePowerGoes(tmp.str(), cut, atWrite, fds[1]);
        }
        close(fds[1]);
        std::map<std::string, int> thisRun;
        std::FILE* in = fdopen(fds[0], "r");
        char key[64];
        int value = 0;
        while (std::fscanf(in, "%63s %d", key, &value) == 2) thisRun[key] = value;
        std::fclose(in);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed: status " << status;

        auto r = SqliteSettings::Open(tmp.str());
        ASSERT_EQ(r.message, "") << "the store did not reopen healthy";
        ExpectStored(*r.store, thisRun);
        if (HasFailure()) return;
        for (const auto& [k, v] : thisRun) reported[k] = v;
    }
    auto r = SqliteSettings::Open(tmp.str());
    ExpectStored(*r.store, reported);
    EXPECT_GT(reported.size(), static_cast<std::size_t>(kCuts)) << "the power should not always go at once";
}

}  // namespace
}  // namespace rm
