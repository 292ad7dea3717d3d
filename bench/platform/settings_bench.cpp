// What saving progress costs the frame that does it. Every figure is wall
// time, as a save waits on the disk. The baseline is raw SQLite in the same
// run, on the same disk: a prepared upsert into the same table, with the
// same journal and syncs, timed in turn with the store so both see the same
// disk weather. The ratio is the store's time over the baseline's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/engine/engine.h"
#include "platform/settings/sqlite_settings.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rm-settings-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The game's store on a file in a fresh temporary directory.
class TempStore {
public:
    TempStore() {
        auto r = rm::SqliteSettings::Open(dir_.path() + "/store");
        if (!dir_.path().empty() && !r.inMemory) store_ = std::move(r.store);
    }
    ~TempStore() { store_.reset(); }
    rm::Settings& store() { return *store_; }
    bool onDisk() const { return store_ != nullptr; }

private:
    TempDir dir_;
    std::unique_ptr<rm::Settings> store_;
};

// SQLite by hand: the same table and journal, one prepared statement, each
// write its own transaction.
class RawSqlite {
public:
    explicit RawSqlite(const char* synchronous) {
        const std::string file = dir_.path() + "/raw.db";
        if (dir_.path().empty() || sqlite3_open(file.c_str(), &db_) != SQLITE_OK) return;
        const std::string setup = std::string("PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL;") +
                                  "PRAGMA synchronous = " + synchronous + ";" +
                                  "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
                                  " WITHOUT ROWID;";
        if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return;
        sqlite3_prepare_v2(db_,
                           "INSERT INTO settings (key, type, value) VALUES (?1, 'int', ?2) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT type, value FROM settings WHERE key = ?1", -1, &select_, nullptr);
    }
    ~RawSqlite() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }
    bool ok() const { return upsert_ && select_; }
    bool Write(const char* key, int value) {
        sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        return done;
    }
    int Read(const char* key) {
        sqlite3_bind_text(select_, 1, key, -1, SQLITE_STATIC);
        const int v = sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int(select_, 1) : -1;
        sqlite3_reset(select_);
        return v;
    }

private:
    TempDir dir_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

// Runs both, in turn first, so neither always finds the disk just synced;
// adds each one's time to its total and returns the first's.
template <typename A, typename B>
double Alternate(int round, A&& a, B&& b, double& aTotal, double& bTotal) {
    double aTook = 0, bTook = 0;
    for (int i = 0; i < 2; ++i) {
        const auto start = Clock::now();
        if ((i == 0) == (round % 2 == 0)) {
            a();
            aTook = Seconds(start);
        } else {
            b();
            bTook = Seconds(start);
        }
    }
    aTotal += aTook;
    bTotal += bTook;
    return aTook;
}

// Each total as microseconds an iteration, and the first over the second.
void Report(benchmark::State& state, const char* first, double a, const char* second, double b) {
    const double n = static_cast<double>(state.iterations());
    state.counters[first] = a / n * 1e6;
    state.counters[second] = b / n * 1e6;
    state.counters["ratio"] = b > 0 ? a / b : 0;
}

// A frame of N writes saved together, against N raw durable writes: one
// write costs one sync either way; saving by frame spares the other N - 1.
void BM_SettingsFrameOfWritesAgainstRawSqlite(benchmark::State& state) {
    TempStore t;
    RawSqlite raw("FULL");
    if (!t.onDisk() || !raw.ok()) {
        state.SkipWithError("could not open a file store in a temporary directory");
        return;
    }
    const int writes = static_cast<int>(state.range(0));
    char keys[16][24];
    for (int k = 0; k < writes; ++k) std::snprintf(keys[k], sizeof keys[k], "level.%d.stars", k);
    double storeTime = 0, rawTime = 0;
    int value = 0;
    for (auto _ : state) {
        ++value;
        state.SetIterationTime(Alternate(
            value,
            [&] {
                // Waited for here, though the game's frame hands it over: this
                // is what the save costs the disk, not what it costs the frame.
                for (int k = 0; k < writes; ++k) t.store().SetInt(keys[k], value);
                t.store().Flush();
                // The frame after, without writes, as most are: where the
                // store folds its journal back, as raw SQLite does on its own.
                t.store().Commit();
                t.store().Flush();
            },
            [&] {
                for (int k = 0; k < writes; ++k) raw.Write(keys[k], value);
            },
            storeTime, rawTime));
    }
    Report(state, "store_us", storeTime, "raw_us", rawTime);
}
BENCHMARK(BM_SettingsFrameOfWritesAgainstRawSqlite)->Arg(1)->Arg(4)->Arg(16)->UseManualTime();

// What the power-cut promise costs: a raw write with a full sync against one
// that reaches only the operating system (synchronous=NORMAL).
void BM_SettingsSyncCost(benchmark::State& state) {
    RawSqlite full("FULL");
    RawSqlite normal("NORMAL");
    if (!full.ok() || !normal.ok()) {
        state.SkipWithError("could not open SQLite in a temporary directory");
        return;
    }
    double fullTime = 0, normalTime = 0;
    int value = 0;
    for (auto _ : state) {
        ++value;
        state.SetIterationTime(Alternate(
            value, [&] { full.Write("progress.coins", value); }, [&] { normal.Write("progress.coins", value); },
            fullTime, normalTime));
    }
    Report(state, "full_us", fullTime, "normal_us", normalTime);
    state.counters["sync_us"] = (fullTime - normalTime) / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_SettingsSyncCost)->UseManualTime();

// A read from a store the size of a well-played save, against a raw
// prepared select on the same rows.
void BM_SettingsReadAgainstRawSqlite(benchmark::State& state) {
    TempStore t;
    RawSqlite raw("FULL");
    if (!t.onDisk() || !raw.ok()) {
        state.SkipWithError("could not open a file store in a temporary directory");
        return;
    }
    char key[24];
    for (int i = 0; i < 500; ++i) {
        std::snprintf(key, sizeof key, "level.%d.stars", i);
        t.store().SetInt(key, i % 4);
        raw.Write(key, i % 4);
    }
    t.store().Flush();
    double storeTime = 0, rawTime = 0;
    int round = 0;
    for (auto _ : state) {
        state.SetIterationTime(Alternate(
            ++round, [&] { benchmark::DoNotOptimize(t.store().GetInt("level.250.stars", -1)); },
            [&] { benchmark::DoNotOptimize(raw.Read("level.250.stars")); }, storeTime, rawTime));
    }
    Report(state, "store_us", storeTime, "raw_us", rawTime);
}
BENCHMARK(BM_SettingsReadAgainstRawSqlite)->UseManualTime();

// The full integrity check the store runs on opening, against the quick one
// it replaced, on a file the size of a well-played save.
void BM_SettingsOpeningCheck(benchmark::State& state) {
    TempDir dir;
    const std::string data = dir.path() + "/store";
    {
        auto r = rm::SqliteSettings::Open(data);
        if (dir.path().empty() || r.inMemory) {
            state.SkipWithError("could not open a file store in a temporary directory");
            return;
        }
        char key[24];
        for (int i = 0; i < 500; ++i) {
            std::snprintf(key, sizeof key, "level.%d.stars", i);
            r.store->SetInt(key, i % 4);
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open((data + "/settings.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("could not reopen the store");
        sqlite3_close(db);
        return;
    }
    auto check = [db](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        benchmark::DoNotOptimize(sqlite3_step(stmt));
        sqlite3_finalize(stmt);
    };
    double fullTime = 0, quickTime = 0;
    int round = 0;
    for (auto _ : state) {
        state.SetIterationTime(Alternate(
            ++round, [&] { check("PRAGMA integrity_check(1)"); }, [&] { check("PRAGMA quick_check"); }, fullTime,
            quickTime));
    }
    sqlite3_close(db);
    Report(state, "full_us", fullTime, "quick_us", quickTime);
}
BENCHMARK(BM_SettingsOpeningCheck)->UseManualTime();

// What the player feels: the main thread's time for a whole engine frame that
// saves one setting, against a frame that saves nothing, on a store on a real
// disk, timed in turn. A frame with a write may hand the save to another
// thread, but its own time is what holds up the next picture.
void BM_SettingsFrameWithWriteAgainstFrameWithout(benchmark::State& state) {
    TempDir dir;
    auto r = rm::SqliteSettings::Open(dir.path() + "/store");
    if (dir.path().empty() || r.inMemory) {
        state.SkipWithError("could not open a file store in a temporary directory");
        return;
    }
    rm::Engine::Options o;
    o.settings = std::move(r.store);
    rm::Engine engine(std::move(o));
    constexpr float kFrame = 1.0f / 60.0f;
    double writeTime = 0, idleTime = 0;
    int value = 0;
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    for (auto _ : state) {
        ++value;
        state.SetIterationTime(Alternate(
            value,
            [&] {
                engine.settings().SetInt("progress.coins", value);
                engine.Frame(kFrame);
            },
            [&] { engine.Frame(kFrame); }, writeTime, idleTime));
    }
    Report(state, "write_frame_us", writeTime, "idle_frame_us", idleTime);
}
BENCHMARK(BM_SettingsFrameWithWriteAgainstFrameWithout)->UseManualTime();

}  // namespace
