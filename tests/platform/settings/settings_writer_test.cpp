// The store's writer: frames hand their writes over and go on; what is saved
// is told later, on the game's thread, in the order written, and nothing is
// lost to a disk that refuses writes for a while.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/settings/sqlite_settings.h"
#include "tests/support/alloc_counter.h"
#include "tests/platform/settings/faulty_disk.h"
#include "tests/platform/settings/store_files.h"

namespace rm {
namespace {

using namespace rm::testing;

struct Told {
    std::string key;
    std::optional<SettingValue> value;
    std::thread::id thread;
};

TEST(SettingsWriter, AFrameGoesOnAndHearsOfItsSaveAtALaterCommit) {
    TempDir tmp;
    auto r = SqliteSettings::Open(tmp.str());
    ASSERT_FALSE(r.inMemory) << r.message;
    std::vector<Told> told;
    r.store->SetObserver([&](std::string_view key, const std::optional<SettingValue>& v) {
        told.push_back({std::string(key), v, std::this_thread::get_id()});
    });
    r.store->SetInt("coins", 5);
    r.store->SetString("rider", "Ana");
    r.store->Commit();
    EXPECT_TRUE(told.empty()) << "nothing is told before the writer has saved it";
    // Held values read at once, in flight or not.
    EXPECT_EQ(r.store->GetInt("coins"), 5);
    r.store->DeleteKey("rider");
    r.store->SetInt("coins", 6);
    EXPECT_FALSE(r.store->HasKey("rider"));
    EXPECT_EQ(r.store->GetInt("coins"), 6);

    r.store->Flush();
    ASSERT_EQ(told.size(), 4u);
    const std::vector<std::string> keys = {told[0].key, told[1].key, told[2].key, told[3].key};
    EXPECT_EQ(keys, (std::vector<std::string>{"coins", "rider", "coins", "rider"}));
    EXPECT_EQ(told[2].value, SettingValue{6});
    EXPECT_FALSE(told[3].value.has_value());
    for (const Told& t : told) EXPECT_EQ(t.thread, std::this_thread::get_id());
    EXPECT_EQ(static_cast<SqliteSettings&>(*r.store).unsaved(), 0u);

    r.store.reset();
    auto again = SqliteSettings::Open(tmp.str());
    EXPECT_EQ(again.store->GetInt("coins"), 6);
    EXPECT_FALSE(again.store->HasKey("rider"));
}

// Frames write a key of their own and a shared counter. However the writer
// keeps up, and through a spell of a refusing disk, every frame's key is told
// once, in frame order, the counter only ever climbs, and all is on disk.
TEST(SettingsWriter, SavesEveryFrameInOrderThroughARefusingDisk) {
    TempDir tmp;
    FaultyDisk disk;
    constexpr int kFrames = 120;
    {
        auto r = SqliteSettings::Open(tmp.str());
        ASSERT_FALSE(r.inMemory) << r.message;
        std::vector<int> frames;
        std::vector<int> counter;
        std::vector<std::string> saving;
        r.store->SetObserver([&](std::string_view key, const std::optional<SettingValue>& v) {
            ASSERT_TRUE(v && std::holds_alternative<int>(*v));
            (key == "counter" ? counter : frames).push_back(std::get<int>(*v));
        });
        r.store->SetSavingObserver([&](std::string_view reason, std::string_view) { saving.emplace_back(reason); });
        for (int f = 0; f < kFrames; ++f) {
            if (f == 40 || f == 80) {
                // The disk turns between saves, not under one.
                r.store->Flush();
                disk.FailWrites(f == 40 ? ENOSPC : 0);
            }
            r.store->SetInt("frame." + std::to_string(f), f);
            r.store->SetInt("counter", f);
            r.store->Commit();
            if (f == 60) {
                // Held through the refusal, still readable.
                r.store->Flush();
                EXPECT_EQ(r.store->GetInt("frame.45", -1), 45);
                EXPECT_GT(static_cast<SqliteSettings&>(*r.store).unsaved(), 0u);
            }
        }
        r.store->Flush();
        std::vector<int> all(kFrames);
        for (int f = 0; f < kFrames; ++f) all[static_cast<std::size_t>(f)] = f;
        EXPECT_EQ(frames, all);
        ASSERT_FALSE(counter.empty());
        for (std::size_t i = 1; i < counter.size(); ++i) EXPECT_LT(counter[i - 1], counter[i]);
        EXPECT_EQ(counter.back(), kFrames - 1);
        ASSERT_EQ(saving.size(), 2u);
        EXPECT_NE(saving[0].find("full"), std::string::npos) << saving[0];
        EXPECT_EQ(saving[1], "");
    }
    auto r = SqliteSettings::Open(tmp.str());
    EXPECT_EQ(r.message, "");
    for (int f = 0; f < kFrames; ++f) EXPECT_EQ(r.store->GetInt("frame." + std::to_string(f), -1), f);
    EXPECT_EQ(r.store->GetInt("counter"), kFrames - 1);
}

// In the game: leaving it waits for the save, and frames without writes
// cost the game's thread nothing, however busy the writer was.
TEST(SettingsWriter, LeavingTheGameWaitsForTheSaveAndQuietFramesCostNothing) {
    TempDir tmp;
    constexpr float kFrame = 1.0f / 60.0f;
    auto r = SqliteSettings::Open(tmp.str());
    ASSERT_FALSE(r.inMemory) << r.message;
    Engine::Options o;
    o.settings = std::move(r.store);
    Engine e(std::move(o));
    e.settings().SetInt("LEVEL_5_LOCKED", 0);
    e.Frame(kFrame);
    e.LoseFocus();
    EXPECT_EQ(e.trace().count("setting", "LEVEL_5_LOCKED"), 1) << "told once on disk, before the game is left";

    for (int f = 0; f < 10; ++f) {
        e.settings().SetInt("coins", f);
        e.Frame(kFrame);
    }
    e.settings().Flush();
    test::CountAllocations count;
    for (int f = 0; f < 120; ++f) e.Frame(kFrame);
    EXPECT_EQ(count.count(), 0u);
}

}  // namespace
}  // namespace rm
