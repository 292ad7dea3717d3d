/*
 * Checks what the settings store gives back for each type, what is still there after closing or a
 * killed process, and how Open deals with a file or place it can't use. The file tests write
 * through one store, let it close at the end of an inner block and open a second on the same
 * directory, since only that one shows what reached the disk. The damage tests change settings.db
 * directly, with bytes or SQL, and do so while no store has it open. Open reports back through its
 * message, which is empty when nothing went wrong, and through inMemory.
 */
#include "platform/settings/sqlite_settings.h"
#include "tests/platform/settings/store_files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using rm::SettingValue;
using rm::Settings;
using rm::SqliteSettings;
using namespace rm::testing;

namespace {

// The defaults passed to the reads differ from the stored values, so a failed lookup can't pass
// for a hit.
TEST(SqliteSettings, TypedReadsAndDefaults) {
    auto s = SqliteSettings::OpenInMemory();
    ASSERT_TRUE(s);
    s->SetInt("coins", 1250);
    s->SetFloat("music.volume", 0.35f);
    s->SetString("rider.name", "Kestrel");

    EXPECT_EQ(s->GetInt("coins", -1), 1250);
    EXPECT_FLOAT_EQ(s->GetFloat("music.volume", -1.0f), 0.35f);
    EXPECT_EQ(s->GetString("rider.name", "none"), "Kestrel");
    EXPECT_EQ(s->Get("coins"), SettingValue{1250});
    EXPECT_EQ(s->Get("music.volume"), SettingValue{0.35f});
    EXPECT_EQ(s->Get("rider.name"), SettingValue{std::string("Kestrel")});

    EXPECT_FALSE(s->HasKey("missing"));
    EXPECT_EQ(s->GetInt("missing", 42), 42);
    EXPECT_FLOAT_EQ(s->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(s->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(s->Get("missing"), std::nullopt);

    // Extremes the game may store (best times, sentinels) survive exactly.
    s->SetInt("min", INT_MIN);
    s->SetInt("max", INT_MAX);
    // Below the smallest normal float (about 1.18e-38), so it would turn into 0 if small values
    // were flushed on the way. The check further down compares exactly for that reason.
    s->SetFloat("tiny", 1e-38f);
    s->SetFloat("inf", std::numeric_limits<float>::infinity());
    EXPECT_EQ(s->GetInt("min"), INT_MIN);
    EXPECT_EQ(s->GetInt("max"), INT_MAX);
    EXPECT_EQ(s->GetFloat("tiny"), 1e-38f);
    EXPECT_EQ(s->GetFloat("inf"), std::numeric_limits<float>::infinity());
}

TEST(SqliteSettings, ReadingAnotherTypeGivesTheDefault) {
    auto s = SqliteSettings::OpenInMemory();
    s->SetInt("i", 7);
    s->SetFloat("f", 1.5f);
    // Text that looks like a number. GetInt must still give its default instead of converting it
    // to 12.
    s->SetString("s", "12");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // -1, -1.0f and "def" are the defaults passed below, so each row has one real value: the one
    // read with the type it was stored as.
    const Case cases[] = {
        {"i", 7, -1.0f, "def"},
        {"f", -1, 1.5f, "def"},
        {"s", -1, -1.0f, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(s->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(s->GetString(c.key, "def"), c.asString);
    }

    // A key rewritten with another type takes on the new type only.
    s->SetString("i", "seven");
    // The old 7 must be gone: a key holds one value of one type, not one for each type.
    EXPECT_EQ(s->GetInt("i", -1), -1);
    EXPECT_EQ(s->GetString("i"), "seven");
}

// Other nonzero numbers don't count as true, unlike in C++.
TEST(SqliteSettings, BoolIsTrueOnlyForOne) {
    auto s = SqliteSettings::OpenInMemory();
    const std::pair<int, bool> stored[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {INT_MAX, false}};
    for (auto [value, expected] : stored) {
        SCOPED_TRACE(value);
        s->SetInt("flag", value);
        // Asked with both defaults, because a default that leaked through would agree with the
        // expected value in one of the two calls.
        EXPECT_EQ(s->GetBool("flag", false), expected);
        EXPECT_EQ(s->GetBool("flag", true), expected);
    }
    EXPECT_TRUE(s->GetBool("missing", true));
    EXPECT_FALSE(s->GetBool("missing", false));
    s->SetString("text", "1");
    // The default is for missing keys only. A key that holds text gives false even when the
    // default is true, whereas GetInt falls back to its default on a type mismatch.
    EXPECT_FALSE(s->GetBool("text", true));

    s->SetBool("sound.on", true);
    EXPECT_EQ(s->GetInt("sound.on"), 1);
    s->SetBool("sound.on", false);
    // With -1 as the default, a 0 here must have been stored and not merely assumed.
    EXPECT_EQ(s->GetInt("sound.on", -1), 0);
}

// No Flush is called before the first store goes away, so closing has to save what is still held.
TEST(SqliteSettings, FileStoreSurvivesReopening) {
    TempDir tmp;
    // Neither directory exists yet; Open has to create both.
    const fs::path dir = tmp.path() / "nested" / "data";
    {
        auto r = SqliteSettings::Open(dir.string());
        ASSERT_TRUE(r.store);
        EXPECT_EQ(r.message, "");
        EXPECT_FALSE(r.inMemory);
        r.store->SetInt("level.3.stars", 2);
        r.store->SetFloat("best.time", 61.25f);
        r.store->SetString("vehicle", "quad");
        // Written and deleted before closing, so the key must not come back from the file.
        r.store->SetInt("gone", 1);
        r.store->DeleteKey("gone");
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "settings.db"));
    auto r = SqliteSettings::Open(dir.string());
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.store->GetInt("level.3.stars"), 2);
    EXPECT_EQ(r.store->GetFloat("best.time"), 61.25f);
    EXPECT_EQ(r.store->GetString("vehicle"), "quad");
    EXPECT_FALSE(r.store->HasKey("gone"));
}

TEST(SqliteSettings, HostileKeysAndValuesRoundTrip) {
    // Text that would break SQL put together by hand, look like a parameter or a format, or be cut
    // short. The one with a nul inside is given its length of 10, since building it from the
    // literal alone would stop after "nul".
    const std::vector<std::string> texts = {
        "'; DROP TABLE settings; --",
        "\"quoted\" and 'single'",
        "?1 ?2 :name @x $y",
        "%s%n%x",
        "trailing\\",
        std::string("nul\0inside", 10),
        "ünïcødé ライダー 🏍",
        "",
        std::string(10000, 'x'),
    };
    TempDir tmp;
    {
        auto r = SqliteSettings::Open(tmp.str());
        for (size_t i = 0; i < texts.size(); ++i) {
            // Each text serves once as a key and once as a value under a plain key, so a failure
            // shows which of the two was mangled. The empty string is a valid key too.
            r.store->SetString(texts[i], texts[i]);
            r.store->SetString("value." + std::to_string(i), texts[i]);
        }
        // An unrelated row. It is still there at the end only if no text ran as SQL and the delete
        // below hit its own key alone.
        r.store->SetInt("canary", 99);
    }
    auto r = SqliteSettings::Open(tmp.str());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.store->GetString(texts[i], "missing"), texts[i]);
        EXPECT_EQ(r.store->GetString("value." + std::to_string(i), "missing"), texts[i]);
    }
    EXPECT_EQ(r.store->GetInt("canary"), 99);
    r.store->DeleteKey("'; DROP TABLE settings; --");
    EXPECT_FALSE(r.store->HasKey("'; DROP TABLE settings; --"));
    EXPECT_EQ(r.store->GetInt("canary"), 99);
}

TEST(SqliteSettings, WriteSurvivesAKilledProcess) {
    TempDir tmp;
    // The store is opened in the child, after the fork, because an SQLite connection must not be
    // carried across one.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto r = SqliteSettings::Open(tmp.str());
        // _exit ends the child without running the test framework's cleanup a second time. Its
        // code 3 then fails the parent's check for SIGKILL.
        if (r.inMemory) _exit(3);
        r.store->SetInt("progress.level", 7);
        r.store->SetString("progress.vehicle", "dirt bike");
        // The promise under test starts here: once Flush returns, the writes must outlive the
        // process.
        r.store->Flush();
        // No destructor, no checkpoint: the process dies with the store open.
        raise(SIGKILL);
        // Reached only if the signal didn't end the process; the parent then sees a normal exit
        // and fails.
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // The write lives only in the journal the dead process left behind.
    EXPECT_TRUE(fs::exists(tmp.path() / "settings.db-wal"));

    // Opening replays that journal, and the empty message shows that a killed process doesn't
    // count as damage.
    auto r = SqliteSettings::Open(tmp.str());
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.store->GetInt("progress.level"), 7);
    EXPECT_EQ(r.store->GetString("progress.vehicle"), "dirt bike");
}

// Each case leaves a settings.db the game cannot use.
struct Damage {
    const char* name;
    // Gets the path of settings.db in an empty directory and leaves the damaged file there, with
    // no store open on it.
    void (*make)(const fs::path& file);
    const char* says;  // in the message, so the player learns what was wrong
};

// Lets GoogleTest name the case in its output instead of dumping the struct's bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

void NotADatabase(const fs::path& file) { WriteFile(file, "these are not the settings you are looking for\n"); }

// A small generator with a fixed start value, so the bytes are the same in every run. The shift
// takes higher bits because the low ones of such a generator repeat after a short cycle.
void RandomBytes(const fs::path& file) {
    std::string bytes(8192, '\0');
    unsigned x = 12345;
    for (auto& b : bytes) b = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
    WriteFile(file, bytes);
}

// 400 values of 100 characters make at least 40,000 bytes, well over the three 4096-byte pages
// needed here. The inner block closes the store first, so that the rows are in the file itself and
// not in the journal.
void TornPages(const fs::path& file) {
    {
        auto r = SqliteSettings::Open(file.parent_path().string());
        for (int i = 0; i < 400; ++i) r.store->SetString("key." + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Overwrites bytes 4104 to 12287: pages two and three, except for the first 8 bytes of page
    // two. Page one stays whole, so the file still opens as a database and the damage shows only
    // when its contents are checked.
    for (size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteFile(file, bytes);
}

// The table has the right name but other columns, so checking that "settings" exists would not be
// enough.
void ForeignSchema(const fs::path& file) { RunSql(file, "CREATE TABLE settings (name TEXT, data BLOB)"); }

// The three digits make every key seven characters long and keep the keys in numeric order, which
// KeyRenamedInPlace relies on. The store closes on return, so the caller finds all rows in the
// file.
void SavedStore(const fs::path& file, int keys) {
    auto r = SqliteSettings::Open(file.parent_path().string());
    char key[16];
    for (int i = 0; i < keys; ++i) {
        std::snprintf(key, sizeof key, "key.%03d", i);
        r.store->SetInt(key, i);
    }
}

// A key rewritten in the file's bytes so the index is out of order: the
// quick check passes it, and lookups then miss keys that are there.
void KeyRenamedInPlace(const fs::path& file) {
    SavedStore(file, 100);
    std::string bytes = ReadFile(file);
    const size_t at = bytes.find("key.050");
    ASSERT_NE(at, std::string::npos);
    // The new key is as long as the old one, so nothing else in the page moves. It now sorts after
    // "key.099" but still sits where "key.050" was.
    bytes.replace(at, 7, "key.999");
    WriteFile(file, bytes);
    ASSERT_EQ(QueryText(file, "PRAGMA quick_check"), "ok") << "the damage must be one only the full check sees";
}

// Each an altered table definition: SQLite accepts them all as healthy.
void AddedColumn(const fs::path& file) {
    SavedStore(file, 3);
    RunSql(file, "ALTER TABLE settings ADD COLUMN note TEXT");
}

void RejectingTrigger(const fs::path& file) {
    SavedStore(file, 3);
    // Stored in the file, so it would refuse every insert by any store that opened it.
    RunSql(file, "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END");
}

void RewrittenDefinition(const fs::path& file) {
    // The values 0, 1 and 2 all satisfy the CHECK added below, so no row conflicts with the new
    // definition and only its text differs.
    SavedStore(file, 3);
    RunSql(file,
           "PRAGMA writable_schema = ON;"
           "UPDATE sqlite_master SET sql = replace(sql, 'value', 'value CHECK (value < 100)')"
           " WHERE name = 'settings';");
    ASSERT_EQ(QueryText(file, "PRAGMA integrity_check"), "ok");
}

class DamagedStore : public ::testing::TestWithParam<Damage> {};

// Covers the whole path of a damaged file: moved aside unchanged, named in the message, replaced
// by an empty store that works, and not mentioned again at the next start.
TEST_P(DamagedStore, IsKeptAsideAndAFreshStoreStarts) {
    TempDir tmp;
    const fs::path file = tmp.path() / "settings.db";
    GetParam().make(file);
    // The damage functions contain assertions, and a fatal one only returns from the function it
    // is in.
    if (HasFatalFailure()) return;
    // Has to be read before Open, which moves the file away and puts a new one in its place.
    const std::string before = ReadFile(file);

    {
        auto r = SqliteSettings::Open(tmp.str());
        ASSERT_TRUE(r.store);
        EXPECT_FALSE(r.inMemory);
        auto kept = KeptAside(tmp.path());
        ASSERT_EQ(kept.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing both files in full.
        EXPECT_TRUE(ReadFile(kept[0]) == before) << "the kept file differs from the damaged one";
        EXPECT_NE(r.message.find(file.string()), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(kept[0].string()), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(GetParam().says), std::string::npos) << r.message;
        EXPECT_NE(r.reason.find(GetParam().says), std::string::npos) << "for the player: " << r.reason;
        // TornPages stored this key, so finding it would mean that old contents had leaked into
        // the fresh store.
        EXPECT_FALSE(r.store->HasKey("key.1"));
        r.store->SetInt("fresh", 1);
    }
    auto r = SqliteSettings::Open(tmp.str());
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.store->GetInt("fresh"), 1);
}

// The expected texts fall into three groups: not a database at all, a database with broken
// contents, and a sound one whose table isn't exactly the game's.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedStore,
                         ::testing::Values(Damage{"NotADatabase", NotADatabase, "not a settings database"},
                                           Damage{"RandomBytes", RandomBytes, "not a settings database"},
                                           Damage{"TornPages", TornPages, "integrity check"},
                                           Damage{"ForeignSchema", ForeignSchema, "not the one the game made"},
                                           Damage{"KeyRenamedInPlace", KeyRenamedInPlace, "integrity check"},
                                           Damage{"AddedColumn", AddedColumn, "not the one the game made"},
                                           Damage{"RejectingTrigger", RejectingTrigger, "not the one the game made"},
                                           Damage{"RewrittenDefinition", RewrittenDefinition,
                                                  "not the one the game made"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The three rounds follow one another at once, so the names of the kept files must differ even
// then, or a later copy would replace an earlier one.
TEST(SqliteSettings, EachDamagedStoreKeepsItsOwnCopy) {
    TempDir tmp;
    const fs::path file = tmp.path() / "settings.db";
    const std::string copies[] = {"first broken store", "second broken store", "third broken store"};
    for (const auto& bytes : copies) {
        // From the second round on, this overwrites the fresh store left by the round before,
        // which closed at the end of the loop body.
        WriteFile(file, bytes);
        // A journal left by the damaged store must go with it, not be
        // replayed into the fresh one.
        WriteFile(tmp.path() / "settings.db-wal", "journal of " + bytes);
        auto r = SqliteSettings::Open(tmp.str());
        ASSERT_FALSE(r.inMemory) << r.message;
        r.store->SetInt("ok", 1);
        EXPECT_EQ(r.store->GetInt("ok"), 1);
    }
    // Keyed by content, since the kept names aren't known here. A lost or overwritten copy leaves
    // fewer than three entries.
    std::map<std::string, std::string> found;
    for (const auto& p : KeptAside(tmp.path())) {
        // The journal is kept next to its database under the same name plus "-wal", so the two
        // still belong together.
        found[ReadFile(p)] = ReadFile(p.string() + "-wal");
    }
    ASSERT_EQ(found.size(), 3u);
    for (const auto& bytes : copies) EXPECT_EQ(found[bytes], "journal of " + bytes);
}

// With no place to write, the game still gets a working store. It is marked inMemory, and the
// message names the directory.
TEST(SqliteSettings, UnwritablePlaceRunsInMemory) {
    TempDir tmp;
    WriteFile(tmp.path() / "plain-file", "x");
    fs::create_directories(tmp.path() / "dir-in-the-way" / "settings.db");

    struct Case {
        const char* name;
        fs::path dir;
    };
    const Case cases[] = {
        {"under a regular file", tmp.path() / "plain-file" / "ride-missions"},
        {"is a regular file", tmp.path() / "plain-file"},
        {"settings.db is a directory", tmp.path() / "dir-in-the-way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = SqliteSettings::Open(c.dir.string());
        ASSERT_TRUE(r.store);
        EXPECT_TRUE(r.inMemory);
        EXPECT_NE(r.message.find(c.dir.string()), std::string::npos) << r.message;
        r.store->SetInt("still.playing", 1);
        EXPECT_EQ(r.store->GetInt("still.playing"), 1);
    }
    // What stood in the way belongs to someone else: it must be neither moved aside nor replaced.
    EXPECT_EQ(ReadFile(tmp.path() / "plain-file"), "x");
    EXPECT_TRUE(fs::is_directory(tmp.path() / "dir-in-the-way" / "settings.db"));
}

TEST(SqliteSettings, SealedRowsThatDoNotFitReadAsMissing) {
    TempDir tmp;
    { SqliteSettings::Open(tmp.str()); }
    const fs::path file = tmp.path() / "settings.db";
    // Rows that the store's typed setters could not have written. 10000000000 is above INT_MAX
    // (2147483647) and 1e300 above the largest float (about 3.4e38); the others hold a value that
    // contradicts their type column.
    RunSql(file,
           "INSERT INTO settings (key, type, value) VALUES ('huge', 'int', 10000000000);"
           "INSERT INTO settings (key, type, value) VALUES ('text.int', 'int', 'five');"
           "INSERT INTO settings (key, type, value) VALUES ('blob.string', 'string', x'00ff');"
           "INSERT INTO settings (key, type, value) VALUES ('null.float', 'float', NULL);"
           "INSERT INTO settings (key, type, value) VALUES ('huge.float', 'float', 1e300);"
           "INSERT INTO settings (key, type, value) VALUES ('whole.float', 'float', 3);");
    // Comes after the inserts, so that Open accepts the changed file and the test reaches the
    // reading of single rows. The empty message below confirms it.
    SealAgain(file);
    auto r = SqliteSettings::Open(tmp.str());
    EXPECT_EQ(r.message, "");
    for (const char* key : {"huge", "text.int", "blob.string", "null.float", "huge.float"}) {
        SCOPED_TRACE(key);
        // One bad row counts as missing for every getter, while the store and its other rows stay
        // usable.
        EXPECT_EQ(r.store->Get(key), std::nullopt);
        EXPECT_EQ(r.store->GetInt(key, -1), -1);
        EXPECT_EQ(r.store->GetFloat(key, -1.0f), -1.0f);
        EXPECT_EQ(r.store->GetString(key, "def"), "def");
    }
    // A whole number in a float row does fit, so it is read as 3.0 and not dropped.
    EXPECT_EQ(r.store->GetFloat("whole.float"), 3.0f);
}

// The in-memory store keeps the same rule as the one on disk: reads see a write at once, the
// observer hears of it only after Flush.
TEST(SqliteSettings, ObserverHearsOfWritesOnceTheyAreSaved) {
    auto s = SqliteSettings::OpenInMemory();
    std::vector<std::pair<std::string, std::optional<SettingValue>>> seen;
    s->SetObserver([&](std::string_view key, const std::optional<SettingValue>& v) { seen.emplace_back(key, v); });

    s->SetInt("coins", 5);
    s->SetFloat("volume", 0.5f);
    s->SetString("name", "Rae");
    s->SetBool("tutorial.done", true);
    // Replaces the held 5 but keeps its place, so "coins" is told first and without a value.
    s->DeleteKey("coins");
    // Deleting a key that was never there is still a write, and is told like one.
    s->DeleteKey("never.set");
    // Refused, so nothing was stored and nothing is reported.
    s->SetFloat("volume", std::nanf(""));
    EXPECT_TRUE(seen.empty()) << "told before anything was saved";
    EXPECT_FALSE(s->HasKey("coins"));

    s->Flush();
    // A key written twice in one frame is saved, and told, once: with its
    // last value, in the order it was first written.
    const std::vector<std::pair<std::string, std::optional<SettingValue>>> expected = {
        {"coins", std::nullopt},
        {"volume", SettingValue{0.5f}},
        {"name", SettingValue{std::string("Rae")}},
        {"tutorial.done", SettingValue{1}},
        {"never.set", std::nullopt},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(s->GetFloat("volume"), 0.5f);
    s->Flush();
    EXPECT_EQ(seen.size(), expected.size()) << "a commit with nothing new tells nothing";
}

// The lookup is passed in as a function, so the test doesn't have to change the real environment
// of its process.
TEST(SqliteSettings, DefaultDataDirFollowsTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // XDG_DATA_HOME counts only as an absolute path, and a slash at its end isn't doubled. Empty,
    // unset or relative, it gives way to HOME; if that is empty or unset too, a directory under
    // the current one is used.
    const Case cases[] = {
        {"/x/data", "/home/rae", "/x/data/ride-missions"},
        {"/x/data/", "/home/rae", "/x/data/ride-missions"},
        {"", "/home/rae", "/home/rae/.local/share/ride-missions"},
        {nullptr, "/home/rae", "/home/rae/.local/share/ride-missions"},
        {"relative/data", "/home/rae", "/home/rae/.local/share/ride-missions"},
        {nullptr, "", "./ride-missions-data"},
        {nullptr, nullptr, "./ride-missions-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        auto env = [&](const char* name) -> const char* {
            if (std::string_view(name) == "XDG_DATA_HOME") return c.xdg;
            if (std::string_view(name) == "HOME") return c.home;
            return nullptr;
        };
        EXPECT_EQ(SqliteSettings::DefaultDataDir(env), c.expected);
    }
}

}  // namespace
