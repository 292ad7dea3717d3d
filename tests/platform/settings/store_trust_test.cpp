// Stores that are not what they seem: each is set aside, left as it was, or
// opened as it was, and never replaced or changed without a word.
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/settings/sqlite_settings.h"
#include "tests/platform/settings/store_files.h"

namespace rm {
namespace {

namespace fs = std::filesystem;
using namespace rm::testing;

// A player who has finished the game.
const std::map<std::string, SettingValue>& FinishedGame() {
    // Built once and shared. It holds 20 keys: 12 locks at 0, 5 jet skis at 1 and three more, so
    // that int, float and string values all occur.
    static const std::map<std::string, SettingValue> keys = [] {
        std::map<std::string, SettingValue> k;
        for (int level = 1; level <= 12; ++level) k["LEVEL_" + std::to_string(level) + "_LOCKED"] = 0;
        for (int jetski = 1; jetski <= 5; ++jetski) k["JETSKI" + std::to_string(jetski)] = 1;
        k["FIRSTTIMEOPENING"] = 0;
        k["USER_NAME"] = std::string("Kestrel Rider");
        // 0.75 is exact in binary, so it still compares equal after Unsealed has written it out as
        // the text 0.750000.
        k["music.volume"] = 0.75f;
        return k;
    }();
    return keys;
}

void Write(Settings& s, const std::map<std::string, SettingValue>& keys) {
    for (const auto& [key, value] : keys) {
        // The setter is chosen by the type the value holds, so an int is never stored as a float;
        // if constexpr keeps the calls that do not fit that type from being compiled.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) s.SetInt(key, v);
                else if constexpr (std::is_same_v<T, float>) s.SetFloat(key, v);
                else s.SetString(key, v);
            },
            value);
    }
}

void SaveFinishedGame(const fs::path& dir) {
    // The store closes when r goes out of scope at the end. Callers read or edit the file right
    // after this returns, so they depend on that close having finished the writes.
    auto r = SqliteSettings::Open(dir.string());
    ASSERT_FALSE(r.inMemory) << r.message;
    Write(*r.store, FinishedGame());
}

// Which keys of the finished game read back as they were written.
void ExpectFinishedGame(const Settings& s) {
    // A missing key gives an empty result, which equals no value, so it fails just as a changed
    // one does. Keys beyond the finished game are not looked at.
    for (const auto& [key, value] : FinishedGame()) EXPECT_EQ(s.Get(key), value) << key;
}

// The folder as it lies: every file's bytes, and where every link leads.
std::map<std::string, std::string> Listing(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(e.path(), dir).string();
        // Links are tested first because is_regular_file follows them, and would record the
        // target's bytes instead of where the link leads.
        if (e.is_symlink()) out[name] = "link to " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file()) out[name] = ReadFile(e.path());
        else out[name] = "folder";
    }
    return out;
}

// The rows of a store's file as SQLite reads them, journal included.
std::vector<std::string> StoredRows(const fs::path& file) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // quote() writes each value as an SQL literal, so the number 1 and the text '1' give
        // different rows, and the fixed order lets two lists be compared directly. A store that
        // cannot be opened or queried gives an empty list.
        if (sqlite3_prepare_v2(db, "SELECT key || ' ' || type || ' ' || quote(value) FROM settings ORDER BY key", -1,
                               &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// The store's files as they are while a game has it open: what a killed
// game leaves, its last writes still in the journal.
void KeepAsIfKilled(const fs::path& dir, const std::map<std::string, SettingValue>& writes) {
    const fs::path file = dir / "settings.db";
    std::string db, journal;
    {
        auto r = SqliteSettings::Open(dir.string());
        Write(*r.store, writes);
        r.store->Flush();
        // Both files are read while the store is still open. Closing the last connection to a
        // store with a write-ahead journal moves the journal into the database and deletes it, and
        // then there would be nothing left of a killed game to copy.
        db = ReadFile(file);
        journal = ReadFile(file.string() + "-wal");
    }
    // Without this check a journal that came out empty would turn each case built on it into a
    // plain, cleanly closed store, and the case would pass without testing anything.
    ASSERT_FALSE(journal.empty());
    // The database goes back together with its journal. The close above may have changed the file,
    // and the journal has to lie beside the bytes it was copied with.
    WriteFile(file, db);
    WriteFile(file.string() + "-wal", journal);
}

// A later game's change to the layout, made as that game would, with its
// version number.
void Newer(const fs::path& dir, const char* change) {
    SaveFinishedGame(dir);
    // The rows are saved by the present code first, so the progress is there to be loaded. Only
    // then come the change and version 2, one above the version 1 that this game writes.
    RunSql(dir / "settings.db", (std::string(change) + "; PRAGMA user_version = 2;").c_str());
}

// The store as the game kept it before rows were sealed, in a journal left
// by a game that was killed.
void Unsealed(const fs::path& dir, bool killed) {
    const fs::path file = dir / "settings.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // This layout has no sum column and no identity table, and user_version is never set, so it
    // stays at SQLite's default of 0.
    RunSql(db,
           "PRAGMA journal_mode = WAL;"
           "CREATE TABLE IF NOT EXISTS settings ( key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type = "
           "'int' OR type = 'float' OR type = 'string'), value) WITHOUT ROWID");
    for (const auto& [key, value] : FinishedGame()) {
        // Keys and values are pasted into the SQL without escaping, which works only while the
        // finished game holds no single quote.
        std::string sql = "INSERT INTO settings VALUES ('" + key + "', ";
        if (auto i = std::get_if<int>(&value)) sql += "'int', " + std::to_string(*i) + ")";
        else if (auto f = std::get_if<float>(&value)) sql += "'float', " + std::to_string(*f) + ")";
        else sql += "'string', '" + std::get<std::string>(value) + "')";
        RunSql(db, sql.c_str());
    }
    if (killed) {
        // As in KeepAsIfKilled, the copies are taken before the close and written back after it.
        // Without killed, the plain close leaves everything in the one file.
        const std::string bytes = ReadFile(file), journal = ReadFile(file.string() + "-wal");
        sqlite3_close(db);
        WriteFile(file, bytes);
        WriteFile(file.string() + "-wal", journal);
    } else {
        sqlite3_close(db);
    }
}

// Flips one bit of the file, at the first place needle is found plus at.
void FlipNear(const fs::path& dir, const std::string& needle, int at, int bit) {
    SaveFinishedGame(dir);
    const fs::path file = dir / "settings.db";
    std::string bytes = ReadFile(file);
    const size_t found = bytes.find(needle);
    ASSERT_NE(found, std::string::npos) << needle;
    // The offset counts from the first byte of needle and may be negative. At -2 from
    // LEVEL_5_LOCKED lies the value's type byte, where SQLite writes 8 for the number 0 and 9 for
    // 1, so flipping bit 0 turns 8 into 9 and locks the level. Offset 3 in Kestrel is the t, 0x74;
    // bit 5 makes it 0x54, a capital T. JETSKI3int is ten bytes long and its value 1 takes none,
    // so offset 10 is where the seal begins.
    bytes[found + at] = static_cast<char>(bytes[found + at] ^ (1 << bit));
    WriteFile(file, bytes);
}

enum class Outcome {
    SetAside,         // kept beside under a new name; a fresh store starts
    LeftAsItWas,      // every byte left; this run plays in memory
    LeftButLoaded,    // as LeftAsItWas, starting from the progress it holds
    OpensAsItWas,     // the finished game, on the file
    JournalSetAside,  // the journal kept beside; the file opens as it was
};

struct StoreCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table may capture nothing. Each is given an
    // empty folder and leaves it as the game is to find it.
    void (*make)(const fs::path& dir);
    Outcome outcome;
    const char* says;  // in the message; "" for none at all
};

// gtest finds this by argument lookup and shows the case's name in a failure, instead of the raw
// bytes of the struct.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

const StoreCase kCases[] = {
    {"EmptyFile", [](const fs::path& d) { WriteFile(d / "settings.db", ""); }, Outcome::SetAside, "it is empty"},
    {"EmptyFileWithAJournal",
     [](const fs::path& d) {
         KeepAsIfKilled(d, FinishedGame());
         // The journal still holds the writes while the database has no bytes. Both must be kept,
         // and the test compares the kept journal too.
         WriteFile(d / "settings.db", "");
     },
     Outcome::SetAside, "it is empty"},

    {"NewerWithAColumn", [](const fs::path& d) { Newer(d, "ALTER TABLE settings ADD COLUMN note TEXT"); },
     Outcome::LeftButLoaded, "newer version of the game"},
    {"NewerWithAnIndex", [](const fs::path& d) { Newer(d, "CREATE INDEX by_type ON settings (type)"); },
     Outcome::LeftButLoaded, "newer version of the game"},
    {"NewerWithATrigger",
     [](const fs::path& d) {
         Newer(d, "CREATE TRIGGER stamp AFTER UPDATE ON settings BEGIN SELECT 1; END");
     },
     Outcome::LeftButLoaded, "newer version of the game"},
    {"NewerWithAWiderCheck",
     [](const fs::path& d) {
         // Rewrites the stored text of the table's CHECK and leaves the rows alone. Doubled quotes
         // are SQL's escape, so the text type = 'string' becomes type = 'string' OR type = 'bool'.
         Newer(d,
               "PRAGMA writable_schema = ON;"
               "UPDATE sqlite_master SET sql = replace(sql, 'type = ''string''', 'type = ''string'' OR type = "
               "''bool''') WHERE name = 'settings'");
     },
     Outcome::LeftButLoaded, "newer version of the game"},
    {"NewerWithItsJournal",
     [](const fs::path& d) {
         Newer(d, "CREATE TABLE rides (id INTEGER PRIMARY KEY)");
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open((d / "settings.db").c_str(), &db), SQLITE_OK);
         // The insert stays in the journal as long as this connection is open, so the copies on
         // the next line catch a newer store with writes not yet in its main file.
         RunSql(db, "PRAGMA journal_mode = WAL; INSERT INTO rides VALUES (1)");
         const std::string bytes = ReadFile(d / "settings.db"), journal = ReadFile(d / "settings.db-wal");
         sqlite3_close(db);
         WriteFile(d / "settings.db", bytes);
         WriteFile(d / "settings.db-wal", journal);
     },
     Outcome::LeftButLoaded, "newer version of the game"},

    {"PreviousVersion", [](const fs::path& d) { Unsealed(d, false); }, Outcome::OpensAsItWas, ""},
    {"PreviousVersionKilledMidRun", [](const fs::path& d) { Unsealed(d, true); }, Outcome::OpensAsItWas, ""},

    {"LinkToADiskNotMounted",
     [](const fs::path& d) { fs::create_symlink(d / "usb" / "ride-missions" / "settings.db", d / "settings.db"); },
     Outcome::LeftAsItWas, "cannot be reached now"},
    {"LinkIntoAnEmptyMountPoint",
     [](const fs::path& d) {
         // Here the folder the link leads to exists and only the file is missing, as when a disk
         // is not mounted; in the case before, the folders are missing too. Neither may be taken
         // for a first run, and the folder comparison would show a store created through the link.
         fs::create_directory(d / "mnt");
         fs::create_symlink(d / "mnt" / "settings.db", d / "settings.db");
     },
     Outcome::LeftAsItWas, "cannot be reached now"},
    {"LinkToAStoreElsewhere",
     [](const fs::path& d) {
         fs::create_directory(d / "disk");
         SaveFinishedGame(d / "disk");
         fs::create_symlink(d / "disk" / "settings.db", d / "settings.db");
     },
     Outcome::OpensAsItWas, ""},

    // A level's lock is its value's type byte in the row: 0 and 1 take no
    // bytes of their own.
    {"FlippedLockOfLevel5", [](const fs::path& d) { FlipNear(d, "LEVEL_5_LOCKED", -2, 0); }, Outcome::SetAside,
     "\"LEVEL_5_LOCKED\""},
    {"FlippedLetterOfTheName", [](const fs::path& d) { FlipNear(d, "Kestrel", 3, 5); }, Outcome::SetAside,
     "\"USER_NAME\""},
    {"FlippedSealOfARow", [](const fs::path& d) { FlipNear(d, "JETSKI3int", 10, 7); }, Outcome::SetAside,
     "\"JETSKI3\""},
    {"ARowEditedByHand",
     [](const fs::path& d) {
         SaveFinishedGame(d);
         // The value changes but its sum does not. To SQLite the file is perfectly sound, so only
         // the seal can tell that the row was edited.
         RunSql(d / "settings.db", "UPDATE settings SET value = 1 WHERE key = 'LEVEL_7_LOCKED'");
     },
     Outcome::SetAside, "\"LEVEL_7_LOCKED\""},

    {"AnotherStoresJournal",
     [](const fs::path& d) {
         // A copy restored from a backup, beside the journal of the store it replaced.
         SaveFinishedGame(d);
         const std::string restored = ReadFile(d / "settings.db");
         // With the file gone, the next open starts a new store instead of continuing the saved
         // one, so the journal it leaves belongs to a different database.
         fs::remove(d / "settings.db");
         KeepAsIfKilled(d, {{"LEVEL_5_LOCKED", 1}, {"USER_NAME", std::string("Someone Else")}});
         // Were the journal applied to this copy, level 5 would read 1 and the name Someone Else,
         // and ExpectFinishedGame would report both.
         WriteFile(d / "settings.db", restored);
     },
     Outcome::JournalSetAside, "not its own"},
    {"ItsOwnJournalAfterAKill", [](const fs::path& d) { KeepAsIfKilled(d, FinishedGame()); }, Outcome::OpensAsItWas,
     ""},
};

class StoreOnOpening : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreOnOpening, IsSetAsideLeftOrOpenedAsItWas) {
    const StoreCase& c = GetParam();
    TempDir tmp;
    const fs::path file = tmp.path() / "settings.db";
    c.make(tmp.path());
    // An ASSERT that fails inside make returns only from that helper, so the test has to stop
    // itself before judging a folder that was half prepared.
    if (HasFatalFailure()) return;
    const auto before = Listing(tmp.path());
    const std::string bytes = ReadFile(file);
    // ReadFile gives an empty string for a file that does not exist. A case without a journal
    // therefore compares empty with empty further down, and passes only if no journal with content
    // was kept.
    const std::string journal = ReadFile(file.string() + "-wal");
    {
        auto r = SqliteSettings::Open(tmp.str(), 0);
        ASSERT_TRUE(r.store);
        // An empty says is a demand of its own: the store must open with no message at all.
        if (*c.says) {
            EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        } else {
            EXPECT_EQ(r.message, "");
        }
        switch (c.outcome) {
            case Outcome::SetAside: {
                EXPECT_FALSE(r.inMemory);
                const auto kept = KeptAside(tmp.path());
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_TRUE(ReadFile(kept[0]) == bytes) << "the kept file differs from the one found";
                EXPECT_TRUE(ReadFile(kept[0].string() + "-wal") == journal);
                EXPECT_NE(r.message.find(kept[0].string()), std::string::npos) << r.message;
                EXPECT_NE(r.reason.find(c.says), std::string::npos) << "for the player: " << r.reason;
                // The finished game always has this key, so its absence shows that nothing was
                // carried over into the fresh store.
                EXPECT_FALSE(r.store->HasKey("LEVEL_2_LOCKED"));
                break;
            }
            case Outcome::LeftAsItWas:
            case Outcome::LeftButLoaded:
                EXPECT_TRUE(r.inMemory);
                EXPECT_NE(r.reason.find(c.says), std::string::npos) << "for the player: " << r.reason;
                if (c.outcome == Outcome::LeftButLoaded) {
                    ExpectFinishedGame(*r.store);
                } else {
                    EXPECT_FALSE(r.store->HasKey("LEVEL_2_LOCKED"));
                }
                // A run in memory must accept writes without passing them on. The write and flush
                // are made here so that the folder comparison after this block can show whether
                // any of it reached the disk.
                r.store->SetInt("LEVEL_2_LOCKED", 1);
                r.store->Flush();
                break;
            case Outcome::OpensAsItWas:
            case Outcome::JournalSetAside:
                EXPECT_FALSE(r.inMemory);
                EXPECT_EQ(r.reason, "") << "no notice that the game starts afresh";
                ExpectFinishedGame(*r.store);
                break;
        }
    }
    // Compared only after the block has destroyed the store, so that anything written on closing
    // would be noticed too. The early return skips the second opening, because a store left as it
    // was would be reported again.
    if (c.outcome == Outcome::LeftAsItWas || c.outcome == Outcome::LeftButLoaded) {
        EXPECT_TRUE(Listing(tmp.path()) == before) << "the folder was changed";
        return;
    }
    if (c.outcome == Outcome::JournalSetAside) {
        std::vector<fs::path> journals;
        for (const auto& e : fs::directory_iterator(tmp.path())) {
            if (e.path().filename().string().rfind("settings.db-wal.not-its-own-", 0) == 0) journals.push_back(e.path());
        }
        ASSERT_EQ(journals.size(), 1u);
        EXPECT_TRUE(ReadFile(journals[0]) == journal) << "the kept journal differs from the one found";
    }
    // Whatever it became, it opens without a word the next time.
    auto again = SqliteSettings::Open(tmp.str(), 0);
    EXPECT_EQ(again.message, "");
    // A store that was set aside has been replaced by a fresh one, so only the other outcomes
    // still have the finished game to show.
    if (c.outcome != Outcome::SetAside) ExpectFinishedGame(*again.store);
}

// The case names become part of the test names, where gtest takes only letters, digits and
// underscores, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Store, StoreOnOpening, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreVersions, AnOldStoreIsSealedOnceAndMarkedWithTheVersion) {
    TempDir tmp;
    Unsealed(tmp.path(), false);
    const fs::path file = tmp.path() / "settings.db";
    { auto r = SqliteSettings::Open(tmp.str(), 0); }
    EXPECT_EQ(QueryText(file, "PRAGMA user_version"), "1");
    // The opening in the block above must have given every old row a seal; a row passed over would
    // still have NULL in its sum column.
    EXPECT_EQ(QueryText(file, "SELECT count(*) FROM settings WHERE sum IS NULL"), "0");
    // From now on it is held to its seals like any other.
    RunSql(file, "UPDATE settings SET value = 1 WHERE key = 'LEVEL_9_LOCKED'");
    // The edit left the old seal in place. A store sealed anew on each opening would accept the
    // changed value, so the complaint shows that sealing happens once.
    auto r = SqliteSettings::Open(tmp.str(), 0);
    EXPECT_NE(r.message.find("\"LEVEL_9_LOCKED\""), std::string::npos) << r.message;
}

// Any single bit of a finished game's file flipped: the store is set aside
// with the flipped file kept, or read exactly as it was, or left as it was
// for this run with a word why; never changed without a word.
TEST(StoreSeals, NoFlippedBitChangesProgressSilently) {
    std::error_code ec;
    // The loop writes and opens about 1500 stores, so it runs in the memory-backed folder where
    // there is one.
    const bool shm = fs::is_directory("/dev/shm", ec);
    const fs::path base = shm ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "rm-flips-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path dir = pattern;
    const fs::path file = dir / "settings.db";
    SaveFinishedGame(dir / "original");
    const std::string original = ReadFile(dir / "original" / "settings.db");
    const auto rows = StoredRows(dir / "original" / "settings.db");
    // These rows are the standard for every flip below. If they could not be read, an empty list
    // would match another empty list and prove nothing.
    ASSERT_EQ(rows.size(), FinishedGame().size());

    const size_t bits = original.size() * 8;
    // Division binds tighter than the bitwise or, which makes the stride odd. For a file of 32768
    // bytes, 262144 bits / 1500 is 174, and the or makes it 175, giving 1498 flips. An odd stride
    // reaches all eight bit positions in turn, where a multiple of 8 would test the same one each
    // time. A very small file gives 0 | 1, which is every bit.
    const size_t stride = bits / 1500 | 1;
    for (size_t bit = 0; bit < bits; bit += stride) {
        SCOPED_TRACE("bit " + std::to_string(bit));
        for (const auto& e : fs::directory_iterator(dir)) {
            // Clears the store, journal and kept files of the round before, so that anything
            // KeptAside finds belongs to this bit.
            if (e.path().filename() != "original") fs::remove(e.path());
        }
        std::string flipped = original;
        // Bit 175, for example, is bit 7 of byte 21.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        WriteFile(file, flipped);
        {
            auto r = SqliteSettings::Open(dir.string(), 0);
            ASSERT_TRUE(r.store);
            const auto kept = KeptAside(dir);
            if (!kept.empty()) {
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_TRUE(ReadFile(kept[0]) == flipped);
                EXPECT_NE(r.message.find("could not be used"), std::string::npos) << r.message;
                continue;
            }
            if (r.inMemory) {
                EXPECT_NE(r.message, "");
                for (const auto& [key, value] : FinishedGame()) {
                    const auto got = r.store->Get(key);
                    // A key that could not be read may be missing, but a key that is present must
                    // hold its true value.
                    EXPECT_TRUE(!got || *got == value) << key << " read otherwise: " << r.message;
                }
                continue;
            }
            ExpectFinishedGame(*r.store);
        }
        // The store is closed by now and the file is read by SQLite alone, so a row rewritten
        // during the opening shows up even if the store itself reported the right values.
        EXPECT_EQ(StoredRows(file), rows);
        if (HasFailure()) break;
    }
    fs::remove_all(dir, ec);
}

// A second copy of the game on the same folder, which the first holds.
TEST(StoreHeldByAnotherGame, TheSecondPlaysInMemoryAndClaimsNoSave) {
    TempDir tmp;
    SaveFinishedGame(tmp.path());
    auto first = SqliteSettings::Open(tmp.str(), 0);
    ASSERT_FALSE(first.inMemory) << first.message;
    // Taken while the first game is running, so its open journal files are part of what the second
    // must leave alone.
    const auto files = Listing(tmp.path());

    auto second = SqliteSettings::Open(tmp.str(), 0);
    ASSERT_TRUE(second.inMemory);
    EXPECT_NE(second.reason.find("another copy of the game"), std::string::npos) << second.reason;
    ::testing::internal::CaptureStderr();
    {
        Engine::Options o;
        o.settings = std::move(second.store);
        Engine e(std::move(o));
        ExpectFinishedGame(e.settings());
        e.settings().SetInt("LEVEL_3_LOCKED", 1);
        e.settings().SetString("USER_NAME", "Second");
        e.Frame(1.0f / 60.0f);
        EXPECT_EQ(e.settings().GetInt("LEVEL_3_LOCKED"), 1) << "the run goes on with its writes";
        EXPECT_EQ(e.trace().count("setting"), 0) << "nothing is traced as saved that was not";
    }
    // The engine has been destroyed at the end of the block, so what it prints on shutting down is
    // in the captured text as well.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("were not kept"), std::string::npos) << err;
    EXPECT_NE(err.find((tmp.path() / "settings.db").string()), std::string::npos) << err;
    EXPECT_TRUE(Listing(tmp.path()) == files);
    // The first game has to let go of the store before it can be opened again on disk. The second
    // game's LEVEL_3_LOCKED and USER_NAME would fail the check below had they been saved.
    first.store.reset();
    auto r = SqliteSettings::Open(tmp.str(), 0);
    ExpectFinishedGame(*r.store);
}

// In a process of its own, where the folder can be made read-only even for
// a user who may write anywhere.
TEST(StoreOnAReadOnlyDisk, LoadsTheProgressAndSaysItCannotBeSaved) {
    TempDir tmp;
    const fs::path data = tmp.path() / "data";
    fs::create_directory(data);
    KeepAsIfKilled(data, FinishedGame());
    const auto before = Listing(data);
    // The child sends its findings through this pipe, because a gtest failure recorded in the
    // child process would never reach the parent.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(fds[0]);
        // The order matters. A mount namespace of its own comes first, then private propagation so
        // that no mount reaches the rest of the system, then the folder bound onto itself, and
        // last the remount, since read-only does not take effect on the first bind.
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            // Marks that the mounts were refused, as they are without the needed rights, and the
            // parent turns it into a skip. _exit also runs no destructors, so the child does not
            // delete the folder that tmp still owns in the parent.
            _exit(77);
        }
        auto r = SqliteSettings::Open(data.string(), 0);
        std::string report = r.inMemory ? "memory\n" : "disk\n";
        report += r.message + "\n";
        // The last line of the report names each key that did not load with its proper value, so
        // it is empty when all is well.
        for (const auto& [key, value] : FinishedGame()) report += r.store->Get(key) == value ? "" : key + " ";
        if (write(fds[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(3);
        _exit(0);
    }
    // The loop below ends when the last writing end is closed. With the parent's own copy open,
    // read would wait forever after the child had gone.
    close(fds[1]);
    std::string report;
    char buf[512];
    // Reading comes before waitpid, so a child whose report filled the pipe could not be stuck
    // writing while the parent waits for it to end.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no read-only mount here";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(report.substr(0, report.find('\n')), "memory");
    EXPECT_NE(report.find("read-only"), std::string::npos) << report;
    EXPECT_NE(report.find("started from the " + std::to_string(FinishedGame().size()) + " settings"),
              std::string::npos)
        << report;
    // Takes what follows the last newline. A report ending in a newline and then "USER_NAME "
    // would give "USER_NAME ", and the check would name that key.
    EXPECT_EQ(report.substr(report.rfind('\n', report.size() - 1) + 1), "") << "keys not loaded: " << report;
    EXPECT_TRUE(Listing(data) == before);
}

// The folder was found unusable before the store was opened: what is there
// is still loaded, with its last writes, and nothing is written there.
TEST(StoreOnAReadOnlyDisk, OpeningUnsavedLoadsWhatIsThere) {
    TempDir tmp;
    KeepAsIfKilled(tmp.path(), FinishedGame());
    const auto before = Listing(tmp.path());
    {
        auto r = SqliteSettings::OpenUnsaved(tmp.str(), "the folder is read-only");
        ASSERT_TRUE(r.inMemory);
        EXPECT_NE(r.message.find("the folder is read-only"), std::string::npos) << r.message;
        ExpectFinishedGame(*r.store);
        r.store->SetInt("LEVEL_1_LOCKED", 1);
        r.store->Flush();
    }
    // Compared after the store is gone, so neither the changed lock, the flush nor the closing may
    // have altered a byte or folded the journal into the database.
    EXPECT_TRUE(Listing(tmp.path()) == before);
}

}  // namespace
}  // namespace rm
