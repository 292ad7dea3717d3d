// Saving progress: the writes of a frame reach the disk together, and a disk
// that stops taking them costs the player nothing for the run, is explained
// once in plain words, and is caught up with as soon as it works again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/settings/sqlite_settings.h"
#include "tests/platform/settings/faulty_disk.h"
#include "tests/platform/settings/store_files.h"

namespace rm {
namespace {

using namespace rm::testing;

// The cast is unchecked, so pass only stores that came from SqliteSettings. The tests use it to
// reach handle() and unsaved().
SqliteSettings& Sqlite(Settings& s) { return static_cast<SqliteSettings&>(s); }

// At 4096 bytes a page, the 20000 characters spread over about five pages. A database that may not
// grow therefore has no room for it.
std::string Note() { return std::string(20000, 'n'); }  // long enough to need new pages

// Seven writes go into one frame: five integers, a note and a delete. They must share a single
// sync, and reopening shows that the frame arrived whole.
TEST(SettingsSaving, AFrameOfWritesCostsOneSync) {
    TempDir tmp;
    FaultyDisk disk;
    {
        auto r = SqliteSettings::Open(tmp.str());
        ASSERT_FALSE(r.inMemory) << r.message;
        // Taking the count also clears it, so the syncs spent on opening don't show up in the
        // checks below.
        disk.TakeSyncs();
        for (int i = 0; i < 5; ++i) r.store->SetInt("level." + std::to_string(i), i);
        r.store->SetString("rider.note", Note());
        r.store->DeleteKey("level.0");
        EXPECT_EQ(disk.TakeSyncs(), 0) << "a write must wait for the end of its frame";
        // The read is answered although nothing has been synced yet: a held write is visible at
        // once.
        EXPECT_EQ(r.store->GetInt("level.3"), 3);

        // Flush returns only when the save is done, so the sync count is settled by the next line.
        // Commit alone would leave it open.
        r.store->Flush();
        EXPECT_EQ(disk.TakeSyncs(), 1);
        r.store->Commit();
        r.store->Flush();
        EXPECT_EQ(disk.TakeSyncs(), 0) << "a frame without writes touches nothing";
    }
    // The first store is closed by now, so these reads come from the file. level.0 was set and
    // deleted within one frame and must not reappear.
    auto r = SqliteSettings::Open(tmp.str());
    EXPECT_FALSE(r.store->HasKey("level.0"));
    EXPECT_EQ(r.store->GetInt("level.4"), 4);
    EXPECT_EQ(r.store->GetString("rider.note"), Note());
}

TEST(SettingsSaving, ALongJournalIsFoldedBackInAFrameWithoutWrites) {
    TempDir tmp;
    auto r = SqliteSettings::Open(tmp.str());
    // Only the journal's length matters here, not what a sync costs.
    RunSql(Sqlite(*r.store).handle(), "PRAGMA synchronous = OFF");
    const auto journal = tmp.path() / "settings.db-wal";
    // Flushing on every pass gives each write a save of its own, so the journal gains at least one
    // page per pass. The store stays open because closing it would fold the journal back and
    // remove the file being measured.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            r.store->SetInt("coins", i);
            r.store->Flush();
        }
        return std::filesystem::file_size(journal);
    };
    const auto longest = frames(1100);
    // 1100 saves of at least one 4096-byte page each must exceed 1000 pages, or 4,096,000 bytes.
    // This proves that the journal had really grown before the fold is tested.
    EXPECT_GT(longest, 1000u * 4096u);
    // A frame without writes folds it back, off the frame.
    r.store->Commit();
    r.store->Flush();
    // SQLite keeps the journal's length after a fold and overwrites it from the start. Another
    // 1100 saves therefore fit in the same length; without the fold they would be appended and
    // roughly double it.
    EXPECT_LE(frames(1100), longest) << "the journal starts over once folded back";
    EXPECT_EQ(r.store->GetInt("coins"), 1099);

    // Writing in every frame, it is folded back all the same, only later.
    const std::uintmax_t frameBytes = 24 + 4096;
    // The journal has a 32-byte header, and each page in it carries 24 bytes more. The limit is 32
    // + 8000 * 4120 = 32,960,032 bytes, while 8800 saves that were never folded back would need at
    // least 36,256,032.
    EXPECT_LE(frames(8800), 32 + 8000 * frameBytes);
}

// Gives -1 when the statement can't be prepared or yields no row. Finalizing is right on both
// paths, since SQLite accepts a null statement there.
int PageCount(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int pages = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        pages = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return pages;
}

// Each case turns a healthy store into one that refuses writes, then back.
struct Refusal {
    // Becomes the end of the test's name, so only letters, digits and underscores will do.
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything and get all
    // they need as arguments.
    void (*fail)(FaultyDisk& disk, SqliteSettings& store);
    void (*heal)(FaultyDisk& disk, SqliteSettings& store);
    // A piece of the reason the store must give when it reports the trouble.
    const char* says;
    // Only the refused value waits; the frame's other write is saved.
    bool onlyThatValue;
};

// GoogleTest finds this by its name and argument type, and then shows the case's name in place of
// its raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// Shared by the cases that fail through the disk. The store goes unused but has to be there to
// match the type of Refusal::heal.
void Heal(FaultyDisk& disk, SqliteSettings&) { disk.FailWrites(0); }

// The first four cases stop a whole frame from being saved, the last one a single value. Different
// causes may share one wording: EROFS and EACCES both read as read-only, ENOSPC and the page limit
// both as a full disk.
const Refusal kRefusals[] = {
    {"ReadOnlyDisk", [](FaultyDisk& d, SqliteSettings&) { d.FailWrites(EROFS); }, Heal, "read-only", false},
    {"WritingNotAllowed", [](FaultyDisk& d, SqliteSettings&) { d.FailWrites(EACCES); }, Heal, "read-only", false},
    {"DiskFull", [](FaultyDisk& d, SqliteSettings&) { d.FailWrites(ENOSPC); }, Heal, "the disk is full", false},
    {"FileAtItsSizeLimit",
     [](FaultyDisk&, SqliteSettings& s) {
         // The limit is the size the file has right now, so the next write that needs a new page
         // fails as if the disk were full.
         RunSql(s.handle(), ("PRAGMA max_page_count = " + std::to_string(PageCount(s.handle()))).c_str());
     },
     [](FaultyDisk&, SqliteSettings& s) { RunSql(s.handle(), "PRAGMA max_page_count = 1000000"); },
     "the disk is full", false},
    {"ConstraintRefusesAValue",
     [](FaultyDisk&, SqliteSettings& s) {
         // A TEMP trigger belongs to the connection and leaves the file's own schema alone, so the
         // store still opens without a message at the end of the test.
         RunSql(s.handle(),
                "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.settings WHEN NEW.key = 'coins'"
                " BEGIN SELECT RAISE(ABORT, 'coins are frozen'); END");
     },
     [](FaultyDisk&, SqliteSettings& s) { RunSql(s.handle(), "DROP TRIGGER temp.refuse"); },
     "refused a value (coins are frozen) for \"coins\"", true},
};

class RefusedWrites : public ::testing::TestWithParam<Refusal> {};

// Goes through one refusal in three steps: a healthy save, a spell in which nothing or only part
// gets through, and the recovery. The two observers record what the store said about saving and
// which keys it reported saved.
TEST_P(RefusedWrites, HoldForTheRunAreToldOnceAndAreSavedOnceTheDiskTakesThem) {
    const Refusal& c = GetParam();
    TempDir tmp;
    FaultyDisk disk;
    {
        auto r = SqliteSettings::Open(tmp.str());
        ASSERT_FALSE(r.inMemory) << r.message;
        SqliteSettings& store = Sqlite(*r.store);
        std::vector<std::string> told;
        std::vector<std::string> saved;
        store.SetSavingObserver([&](std::string_view reason, std::string_view) { told.emplace_back(reason); });
        store.SetObserver([&](std::string_view key, const std::optional<SettingValue>&) { saved.emplace_back(key); });
        // Saved before the trouble starts, so "level" comes first in the saved list in every case.
        store.SetInt("level", 1);
        store.Flush();

        c.fail(disk, store);
        // A fatal assertion inside a helper leaves only that helper, so the test has to stop
        // itself here.
        if (::testing::Test::HasFatalFailure()) return;
        store.SetInt("coins", 10);
        store.SetString("rider.note", Note());
        store.Flush();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.says), std::string::npos) << told[0];
        EXPECT_EQ(told[0].find("I/O error"), std::string::npos) << told[0];
        EXPECT_EQ(store.trouble(), told[0]);
        // Two keys wait when the whole frame failed. When only "coins" is refused, the note goes
        // through and one key waits.
        EXPECT_EQ(store.unsaved(), c.onlyThatValue ? 1u : 2u);
        const std::vector<std::string> savedSoFar =
            c.onlyThatValue ? std::vector<std::string>{"level", "rider.note"} : std::vector<std::string>{"level"};
        EXPECT_EQ(saved, savedSoFar);

        // The run goes on as if saved, and the player is not told again.
        store.SetInt("coins", 11);
        for (int frame = 0; frame < 5; ++frame) store.Flush();
        EXPECT_EQ(told.size(), 1u);
        EXPECT_EQ(store.GetInt("coins"), 11);
        EXPECT_EQ(store.GetString("rider.note"), Note());
        EXPECT_EQ(store.GetInt("level"), 1);

        c.heal(disk, store);
        // No new write is needed: this flush saves what was held and reports the recovery with an
        // empty reason.
        store.Flush();
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1], "") << "saving works again";
        EXPECT_EQ(store.unsaved(), 0u);
        // Held writes are saved in the order their keys were first written, "coins" before
        // "rider.note". The note is thus last, unless it was saved earlier and only "coins" was
        // left.
        EXPECT_EQ(saved.back(), c.onlyThatValue ? "coins" : "rider.note");
    }
    auto r = SqliteSettings::Open(tmp.str());
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.store->GetInt("level"), 1);
    EXPECT_EQ(r.store->GetInt("coins"), 11);
    EXPECT_EQ(r.store->GetString("rider.note"), Note());
}

INSTANTIATE_TEST_SUITE_P(Refusal, RefusedWrites, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves on by one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
int Occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// The same refusal seen through the engine: on stderr, in the trace and in the notice for the
// player.
TEST(SettingsSaving, TheGameTellsThePlayerOnceAndSavesOnQuitting) {
    TempDir tmp;
    FaultyDisk disk;
    constexpr float kFrame = 1.0f / 60.0f;
    {
        auto r = SqliteSettings::Open(tmp.str());
        Engine::Options o;
        // The engine owns the store from here on, so later steps go through e.settings().
        o.settings = std::move(r.store);
        Engine e(std::move(o));
        e.settings().SetInt("LEVEL_2_LOCKED", 0);
        e.Frame(kFrame);
        e.settings().Flush();
        EXPECT_EQ(e.trace().count("setting", "LEVEL_2_LOCKED"), 1);

        disk.FailWrites(EROFS);
        ::testing::internal::CaptureStderr();
        // Thirty frames write to a disk that refuses them all, yet the checks below allow one
        // message and one trace entry.
        for (int frame = 0; frame < 30; ++frame) {
            e.settings().SetInt("LEVEL_3_LOCKED", frame);
            e.Frame(kFrame);
        }
        e.settings().Flush();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Occurrences(err, "progress cannot be saved"), 1) << err;
        EXPECT_NE(err.find("read-only"), std::string::npos) << err;
        EXPECT_NE(err.find(tmp.str()), std::string::npos) << err;
        EXPECT_EQ(e.trace().count("saving"), 1);
        const nlohmann::json* saving = e.trace().last("saving");
        ASSERT_TRUE(saving);
        EXPECT_EQ((*saving)["ok"], false);
        EXPECT_NE((*saving)["reason"].get<std::string>().find("read-only"), std::string::npos);
        EXPECT_EQ(e.notice(), "Progress cannot be saved: the disk it is on is read-only.");
        EXPECT_EQ(e.trace().count("setting", "LEVEL_3_LOCKED"), 0) << "nothing is traced that is not saved";
        // The last of the thirty values, read back while none of them has been saved.
        EXPECT_EQ(e.settings().GetInt("LEVEL_3_LOCKED"), 29);

        // The notice goes after a while of real time, even with the game frozen.
        e.SetTimeScale(0);
        // 600 frames of 1/60 second make ten seconds, passed to Frame unscaled while the game's
        // own time stands still.
        for (int frame = 0; frame < 60 * 10; ++frame) e.Frame(kFrame);
        EXPECT_EQ(e.notice(), "");

        // The disk heals between saves, not under one.
        e.settings().Flush();
        disk.FailWrites(0);
        ::testing::internal::CaptureStderr();
        e.Frame(kFrame);
        e.settings().Flush();
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("saved again"), std::string::npos);
        EXPECT_EQ(e.trace().count("saving"), 2);
        // The thirty writes to this key were held as one, so the recovery saves and traces it
        // once.
        EXPECT_EQ(e.trace().count("setting", "LEVEL_3_LOCKED"), 1);

        // Written after the last frame: quitting still saves it.
        e.settings().SetInt("LEVEL_4_LOCKED", 0);
        // Neither Frame nor Flush comes after the last write, so quitting alone has to save it.
        e.Quit();
    }
    auto r = SqliteSettings::Open(tmp.str());
    // The default of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(r.store->GetInt("LEVEL_3_LOCKED", -1), 29);
    EXPECT_EQ(r.store->GetInt("LEVEL_4_LOCKED", -1), 0);
}

}  // namespace
}  // namespace rm
