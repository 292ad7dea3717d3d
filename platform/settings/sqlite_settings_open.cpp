// Turning a data directory into a working store: checking the file before
// trusting it, and deciding what to do when it cannot be used.
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/printable.h"
#include "platform/settings/settings_files.h"
#include "platform/settings/sqlite_reason.h"
#include "platform/settings/sqlite_settings.h"
#include "platform/settings/sqlite_settings_sql.h"

namespace fs = std::filesystem;

namespace rm {

using namespace settings_sql;

namespace {

enum class Failure { None, Damaged, Location };

// Errors that say the bytes on disk are wrong, as opposed to the place they
// live being unusable (read-only, full, locked by another copy of the game).
Failure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
            return Failure::Damaged;
        default:
            return Failure::Location;
    }
}

// Runs a query and gathers its rows as text, one string per row with the
// columns separated by a tab. False on any SQLite error.
bool Rows(sqlite3* db, const char* sql, std::vector<std::string>& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const unsigned char* text = sqlite3_column_text(stmt, c);
            if (c) row += '\t';
            row += text ? reinterpret_cast<const char*>(text) : "";
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return step == SQLITE_DONE;
}

// What a fresh settings table looks like to sqlite_master, made once.
const std::vector<std::string>& FreshDefinition() {
    static const std::vector<std::string> rows = [] {
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(kMemoryPath, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr) == SQLITE_OK) {
            Rows(db, kDefinition, out);
        }
        sqlite3_close(db);
        return out;
    }();
    return rows;
}

}  // namespace

// Everything that turns a path into a working store, and decides what to do
// when it cannot.
class SqliteSettingsOpener {
public:
    struct Attempt {
        std::unique_ptr<SqliteSettings> store;
        Failure failure = Failure::None;
        std::string reason;
    };

    static Attempt Connect(const std::string& path, bool inMemory) {
        Attempt out;
        sqlite3* db = nullptr;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(inMemory ? kMemoryPath : path.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            out.failure = Failure::Location;
            out.reason = PlainReason(db, db ? sqlite3_extended_errcode(db) : rc);
            if ((rc & 0xff) == SQLITE_CANTOPEN && !inMemory) {
                std::error_code ec;
                if (fs::is_directory(path, ec)) {
                    out.reason = "it is a directory, not a file";
                } else if (Exists(path)) {
                    // The file is there but cannot be opened: treat it like a
                    // damaged one so the player still gets a working store.
                    out.failure = Failure::Damaged;
                    out.reason = "the file cannot be read";
                }
            }
            sqlite3_close(db);
            return out;
        }
        sqlite3_extended_result_codes(db, 1);
        // The game owns its store for the whole run: holding the lock spares
        // every read and write the file-lock calls and keeps SQLite's journal
        // index in memory, which made reads three times faster. A copy of the
        // game that is just quitting gets a moment to let go.
        sqlite3_busy_timeout(db, 1000);
        if (!inMemory) sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);

        auto fail = [&](Failure f, std::string reason) {
            sqlite3_close(db);
            out.failure = f;
            out.reason = std::move(reason);
            return std::move(out);
        };
        auto sqlFail = [&](const char* doing) {
            int code = sqlite3_extended_errcode(db);
            if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
                return fail(Failure::Location, "another copy of the game is using it");
            }
            return fail(Classify(code), std::string(doing) + ": " + PlainReason(db, code));
        };

        // The first read: a file that is not a database fails here. The full
        // check, not the quick one: only the full one finds an index whose
        // keys are out of order, which makes writes land in the wrong place
        // or fail long after the damage was done.
        {
            std::vector<std::string> report;
            if (!Rows(db, "PRAGMA integrity_check(1)", report)) return sqlFail("checking the file");
            if (report.empty() || report.front() != "ok") {
                return fail(Failure::Damaged,
                            "it failed its integrity check: " + (report.empty() ? "no answer" : report.front()));
            }
        }

        if (!inMemory && sqlite3_db_readonly(db, "main") == 1) {
            return fail(Failure::Location, "it is read-only");
        }

        // A settings table from something else, or one altered since the
        // game made it (a column, a constraint or a trigger more or less),
        // is found before anything is written, so the file set aside is
        // exactly the one the player had.
        {
            std::vector<std::string> found;
            if (!Rows(db, kDefinition, found)) return sqlFail("reading the file's tables");
            if (!found.empty() && found != FreshDefinition()) {
                return fail(Failure::Damaged, "its settings table is not the one the game made");
            }
        }

        // WAL with synchronous=FULL: a commit returns only once its journal
        // is synced, so a saved write survives a power cut, at one sync per
        // commit. Where WAL is not available, a rollback journal with full
        // syncs gives the same promise at a higher cost.
        if (sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return sqlFail("setting up the journal");
        }
        if (sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return sqlFail("creating the settings table");
        }

        SqliteSettings::Statements s;
        const std::pair<sqlite3_stmt**, const char*> wanted[] = {
            {&s.select, kSelect}, {&s.upsert, kUpsert}, {&s.del, kDelete},
            {&s.begin, kBegin},   {&s.commit, kCommit}, {&s.rollback, kRollback},
        };
        for (const auto& [slot, sql] : wanted) {
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
                for (const auto& [made, unused] : wanted) sqlite3_finalize(*made);
                return sqlFail("preparing the settings table");
            }
        }
        out.store.reset(new SqliteSettings(db, inMemory ? kMemoryPath : path, s));
        return out;
    }

    // Copies what a file holds into a fresh in-memory store without writing to
    // the file, so a player on a read-only disk still sees their progress.
    static int LoadInto(SqliteSettings& target, const std::string& path) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return 0;
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        int copied = rc == SQLITE_OK ? CopyRows(db, target) : -1;
        sqlite3_close(db);
        if (copied >= 0) return copied;
        // A WAL-mode file in a read-only directory cannot be read normally,
        // as SQLite cannot create the -shm file it needs. Reading it as
        // immutable skips that, at the cost of any changes still in -wal.
        db = nullptr;
        rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        copied = rc == SQLITE_OK ? CopyRows(db, target) : -1;
        sqlite3_close(db);
        return copied < 0 ? 0 : copied;
    }

private:
    static std::string ImmutableUri(const std::string& path) {
        std::string uri = "file:";
        for (unsigned char c : fs::absolute(path).string()) {
            if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
                uri += static_cast<char>(c);
            } else {
                char buf[4];
                std::snprintf(buf, sizeof buf, "%%%02X", c);
                uri += buf;
            }
        }
        return uri + "?immutable=1";
    }

    static int CopyRows(sqlite3* from, SqliteSettings& to) {
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(from, "SELECT key, type, value FROM settings", -1, &read, nullptr) != SQLITE_OK) {
            return -1;
        }
        sqlite3_stmt* write = nullptr;
        if (sqlite3_prepare_v2(to.db_, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", -1,
                               &write, nullptr) != SQLITE_OK) {
            sqlite3_finalize(read);
            return -1;
        }
        int copied = 0;
        int step;
        while ((step = sqlite3_step(read)) == SQLITE_ROW) {
            for (int i = 0; i < 3; ++i) sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
            if (sqlite3_step(write) == SQLITE_DONE) ++copied;
            sqlite3_reset(write);
            sqlite3_clear_bindings(write);
        }
        sqlite3_finalize(write);
        sqlite3_finalize(read);
        return step == SQLITE_DONE ? copied : -1;
    }
};

namespace {

SqliteSettings::OpenResult InMemoryFallback(const std::string& file, const std::string& problem, bool loadExisting) {
    SqliteSettings::OpenResult result;
    result.inMemory = true;
    result.reason = problem;
    auto store = SqliteSettingsOpener::Connect(kMemoryPath, true);
    int loaded = 0;
    if (store.store && loadExisting) loaded = SqliteSettingsOpener::LoadInto(*store.store, file);
    result.store = std::move(store.store);
    result.message = "Settings cannot be saved at " + Quoted(file) + " (" + problem +
                     "); this run keeps settings in memory only and they will be lost on exit";
    if (loaded > 0) result.message += "; it started from the " + std::to_string(loaded) + " settings found there";
    result.message += ".";
    return result;
}

}  // namespace

std::unique_ptr<Settings> SqliteSettings::OpenInMemory() {
    auto attempt = SqliteSettingsOpener::Connect(kMemoryPath, true);
    if (!attempt.store) {
        std::fprintf(stderr, "settings: could not start an in-memory store: %s\n", attempt.reason.c_str());
    }
    return std::move(attempt.store);
}

SqliteSettings::OpenResult SqliteSettings::Open(const std::string& dataDir) {
    const fs::path dir = dataDir.empty() ? fs::path(".") : fs::path(dataDir);
    const std::string file = (dir / kFileName).string();

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        std::string why = ec ? ec.message() : "something else is in the way";
        return InMemoryFallback(file, "the data directory " + Quoted(dir.string()) + " cannot be created: " + why,
                                false);
    }
    std::string why;
    if (!DirectoryWritable(dir, &why)) {
        return InMemoryFallback(file, "the data directory " + Quoted(dir.string()) + " is not writable: " + why, true);
    }

    SqliteSettingsOpener::Attempt first;
    if (std::string notDb; !LooksLikeDatabase(file, &notDb)) {
        first.failure = Failure::Damaged;
        first.reason = notDb;
    } else {
        first = SqliteSettingsOpener::Connect(file, false);
    }
    if (first.store) return {std::move(first.store), {}, {}, false};
    if (first.failure == Failure::Location) return InMemoryFallback(file, first.reason, true);

    SetAsideResult aside = SetAside(file);
    if (!aside.ok) {
        return InMemoryFallback(file, first.reason + ", and it could not be moved aside (" + aside.error +
                                          "), so it was left untouched",
                                false);
    }
    auto fresh = SqliteSettingsOpener::Connect(file, false);
    std::string story = "The settings file " + Quoted(file) + " could not be used (" + first.reason +
                        "); it was kept as " + Quoted(aside.aside);
    if (!fresh.store) {
        OpenResult r = InMemoryFallback(file, fresh.reason, false);
        r.message = story + ". " + r.message;
        return r;
    }
    return {std::move(fresh.store), story + " and a fresh store was started in its place.", first.reason, false};
}

std::string SqliteSettings::DefaultDataDir() {
    return DefaultDataDir([](const char* name) -> const char* { return std::getenv(name); });
}

std::string SqliteSettings::DefaultDataDir(const EnvLookup& env) {
    auto get = [&](const char* name) -> std::string {
        const char* v = env ? env(name) : nullptr;
        return v ? v : "";
    };
    // Relative XDG paths are meant to be ignored; they would depend on where
    // the game was started from.
    std::string xdg = get("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return (fs::path(xdg) / "ride-missions").string();
    std::string home = get("HOME");
    if (!home.empty()) return (fs::path(home) / ".local" / "share" / "ride-missions").string();
    return "./ride-missions-data";
}

}  // namespace rm
