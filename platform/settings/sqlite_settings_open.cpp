// Turning a data directory into a working store: checking the file before
// trusting it, and deciding what to do when it cannot be used.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/printable.h"
#include "platform/settings/row_seal.h"
#include "platform/settings/settings_files.h"
#include "platform/settings/sqlite_reason.h"
#include "platform/settings/sqlite_settings.h"
#include "platform/settings/sqlite_settings_sql.h"
#include "platform/settings/store_check.h"
#include "platform/settings/store_layout.h"

namespace fs = std::filesystem;

namespace rm {

using namespace settings_sql;

namespace {

bool Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

// Everything that turns a path into a working store, and decides what to do
// when it cannot.
class SqliteSettingsOpener {
public:
    struct Attempt {
        std::unique_ptr<SqliteSettings> store;
        Failure failure = Failure::None;
        std::string reason;
        // The file itself is sound; the journal found beside it is not its own.
        bool foreignJournal = false;
        // For a store made by a newer game: its connection, to read from.
        Connection newer;
    };

    static Attempt Connect(const std::string& path, bool inMemory, int lockWaitMs = 1000) {
        Attempt out;
        const bool journal = !inMemory && HasJournal(path);
        sqlite3* raw = nullptr;
        // Never created here: a file is made whole by CreateFresh, and a
        // missing one is not made through a link that leads elsewhere.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (inMemory ? SQLITE_OPEN_CREATE : 0);
        int rc = sqlite3_open_v2(inMemory ? kMemoryPath : path.c_str(), &raw, flags, nullptr);
        Connection db(raw);
        if (rc != SQLITE_OK) {
            out.failure = Failure::Location;
            out.reason = PlainReason(raw, raw ? sqlite3_extended_errcode(raw) : rc);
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
            return out;
        }
        sqlite3_extended_result_codes(raw, 1);
        // Until the file has passed every check, closing must not fold a
        // journal found beside it into it.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The game owns its store for the whole run: holding the lock spares
        // every read and write the file-lock calls and keeps SQLite's journal
        // index in memory, which made reads three times faster. A copy of the
        // game that is just quitting gets a moment to let go.
        sqlite3_busy_timeout(raw, lockWaitMs);
        if (!inMemory) Exec(raw, "PRAGMA locking_mode = EXCLUSIVE");

        auto fail = [&](Failure f, std::string reason) {
            out.failure = f;
            out.reason = std::move(reason);
            return std::move(out);
        };
        auto sqlFail = [&](const char* doing) {
            const int code = sqlite3_extended_errcode(raw);
            if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
                return fail(Failure::Location, "another copy of the game is using it");
            }
            return fail(Classify(code), std::string(doing) + ": " + PlainReason(raw, code));
        };

        std::int64_t id = 0;
        if (inMemory) {
            id = NewStoreId();
            if (!MakeTables(raw, id)) return sqlFail("creating the settings table");
        } else {
            StoreCheck check = CheckStore(raw);
            if (check.failure == Failure::Newer) {
                out.newer = std::move(db);
                return fail(Failure::Newer, check.reason);
            }
            // A journal is replayed into whatever file it lies beside. Read
            // without it, the file shows whether the journal is its own:
            // sound alone but not with it, or another store's id with it.
            if (journal && check.failure != Failure::Location) {
                Connection alone = OpenFileAlone(path);
                const StoreCheck fileAlone = alone ? CheckStore(alone.get()) : StoreCheck{Failure::Damaged};
                if (fileAlone.failure == Failure::None &&
                    (check.failure != Failure::None || check.id != fileAlone.id)) {
                    out.foreignJournal = true;
                    return fail(Failure::Damaged, check.failure != Failure::None
                                                      ? "read with it, " + check.reason
                                                      : std::string("it was written by another store"));
                }
            }
            if (check.failure != Failure::None) return fail(check.failure, check.reason);
            if (sqlite3_db_readonly(raw, "main") == 1) return fail(Failure::Location, "it is read-only");

            // WAL with synchronous=FULL: a commit returns only once its journal
            // is synced, so a saved write survives a power cut, at one sync per
            // commit. Where WAL is not available, a rollback journal with full
            // syncs gives the same promise at a higher cost.
            if (!Exec(raw, "PRAGMA journal_mode = WAL") || !Exec(raw, "PRAGMA synchronous = FULL")) {
                return sqlFail("setting up the journal");
            }
            if (check.empty) {
                id = NewStoreId();
                if (!MakeTables(raw, id)) return sqlFail("creating the settings table");
            } else if (!check.id) {
                id = NewStoreId();
                if (!SealOldStore(raw, id)) return sqlFail("bringing the settings table up to date");
            } else {
                id = *check.id;
            }
            // A journal's first write costs a sync of its own; paid here, the
            // first frame that saves pays only its one.
            if (!HasJournal(path) && !Exec(raw, "PRAGMA user_version = " + std::to_string(kVersion))) {
                return sqlFail("starting the journal");
            }
        }

        SqliteSettings::Statements s;
        const std::pair<sqlite3_stmt**, const char*> wanted[] = {
            {&s.select, kSelect}, {&s.upsert, kUpsert}, {&s.del, kDelete},
            {&s.begin, kBegin},   {&s.commit, kCommit}, {&s.rollback, kRollback},
        };
        for (const auto& [slot, sql] : wanted) {
            if (sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
                for (const auto& [made, unused] : wanted) sqlite3_finalize(*made);
                return sqlFail("preparing the settings table");
            }
        }
        // Sound: a clean exit folds the journal back and removes it.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        out.store.reset(new SqliteSettings(db.release(), inMemory ? kMemoryPath : path, s, id));
        return out;
    }

    // Copies every row from one store's connection into another store,
    // sealed for its new home. The number copied, or -1 if reading failed.
    static int CopyRows(sqlite3* from, SqliteSettings& to) {
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(from, "SELECT key, type, value FROM settings", -1, &read, nullptr) != SQLITE_OK) {
            return -1;
        }
        sqlite3_stmt* write = nullptr;
        if (sqlite3_prepare_v2(to.db_, "INSERT OR REPLACE INTO settings (key, type, value, sum) VALUES (?1, ?2, ?3, ?4)",
                               -1, &write, nullptr) != SQLITE_OK) {
            sqlite3_finalize(read);
            return -1;
        }
        int copied = 0;
        int step;
        while ((step = sqlite3_step(read)) == SQLITE_ROW) {
            for (int i = 0; i < 3; ++i) sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
            const auto* key = static_cast<const char*>(sqlite3_column_blob(read, 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
            sqlite3_bind_int64(
                write, 4,
                row_seal::Seal(to.id_, std::string_view(key ? key : "", sqlite3_column_bytes(read, 0)),
                               std::string_view(type ? type : "", sqlite3_column_bytes(read, 1)),
                               row_seal::FromColumn(sqlite3_column_value(read, 2))));
            if (sqlite3_step(write) == SQLITE_DONE) ++copied;
            sqlite3_reset(write);
            sqlite3_clear_bindings(write);
        }
        sqlite3_finalize(write);
        sqlite3_finalize(read);
        return step == SQLITE_DONE ? copied : -1;
    }

    static void StandIn(SqliteSettings& store, const std::string& file, const std::string& why) {
        store.StandIn(file, why);
    }

    struct Loaded {
        int rows = 0;
        // Why nothing could be taken from the file, when that is so.
        std::string problem;
    };

    // What a file holds, read without writing a byte beside it, checked as
    // a store to be opened is checked. Read from a private copy with its
    // journal where one can be made, else from the file alone.
    static Loaded LoadInto(SqliteSettings& target, const std::string& path) {
        Loaded out;
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return out;
        if (std::string notDb; !LooksLikeDatabase(path, &notDb)) {
            out.problem = notDb;
            return out;
        }
        PrivateCopy copy(path);
        if (copy.ok()) {
            Attempt a = Connect(copy.file(), false);
            if (a.foreignJournal) {
                fs::remove(copy.file() + "-wal", ec);
                a = Connect(copy.file(), false);
            }
            if (a.failure == Failure::Newer) {
                out.rows = std::max(0, CopyRows(a.newer.get(), target));
                out.problem = a.reason;
                return out;
            }
            if (a.store) {
                out.rows = std::max(0, CopyRows(a.store->db_, target));
                return out;
            }
            out.problem = a.reason;
            return out;
        }
        Connection alone = OpenFileAlone(path);
        if (!alone) {
            out.problem = "it cannot be read";
            return out;
        }
        const StoreCheck check = CheckStore(alone.get());
        if (check.failure == Failure::None || check.failure == Failure::Newer) {
            out.rows = std::max(0, CopyRows(alone.get(), target));
        }
        out.problem = check.reason;
        return out;
    }

private:
    // The file and its journal copied into a fresh temporary folder, removed
    // when done.
    class PrivateCopy {
    public:
        explicit PrivateCopy(const std::string& path) {
            std::error_code ec;
            std::string pattern = (fs::temp_directory_path(ec) / "ride-missions-store-XXXXXX").string();
            if (ec || !mkdtemp(pattern.data())) return;
            dir_ = pattern;
            file_ = (dir_ / kFileName).string();
            fs::copy_file(path, file_, ec);
            if (!ec && HasJournal(path)) fs::copy_file(path + "-wal", file_ + "-wal", ec);
            ok_ = !ec;
        }
        ~PrivateCopy() {
            std::error_code ec;
            if (!dir_.empty()) fs::remove_all(dir_, ec);
        }
        bool ok() const { return ok_; }
        const std::string& file() const { return file_; }

    private:
        fs::path dir_;
        std::string file_;
        bool ok_ = false;
    };
};

namespace {

using OpenResult = SqliteSettings::OpenResult;

// A store in memory standing in for file. With loadFrom, it starts from
// what that file holds, if that can be trusted.
OpenResult InMemoryFallback(const std::string& file, const std::string& problem, const std::string& loadFrom) {
    OpenResult result;
    result.inMemory = true;
    result.reason = problem;
    auto memory = SqliteSettingsOpener::Connect(kMemoryPath, true);
    SqliteSettingsOpener::Loaded loaded;
    if (memory.store && !loadFrom.empty()) loaded = SqliteSettingsOpener::LoadInto(*memory.store, loadFrom);
    if (memory.store) SqliteSettingsOpener::StandIn(*memory.store, file, problem);
    result.store = std::move(memory.store);
    result.message = "Settings cannot be saved at " + Quoted(file) + " (" + problem +
                     "); this run keeps settings in memory only and they will be lost on exit";
    if (loaded.rows > 0) {
        result.message += "; it started from the " + std::to_string(loaded.rows) + " settings found there";
    } else if (!loaded.problem.empty() && loaded.problem != problem) {
        result.message += "; what is there could not be used (" + loaded.problem + ") and was left as it was";
    }
    result.message += ".";
    return result;
}

// Opens the file a store lives in, setting aside what cannot be trusted.
OpenResult OpenFile(const std::string& shown, const fs::path& file, int lockWaitMs) {
    const std::string path = file.string();
    std::string notice;
    if (std::string why; !LooksLikeDatabase(file, &why)) {
        SetAsideResult aside = SetAside(file);
        if (!aside.ok) {
            return InMemoryFallback(shown, why + ", and it could not be moved aside (" + aside.error +
                                               "), so it was left untouched", {});
        }
        notice = "The settings file " + Quoted(shown) + " could not be used (" + why + "); it was kept as " +
                 Quoted(aside.aside);
        OpenResult r = OpenFile(shown, file, lockWaitMs);
        if (!r.inMemory) {
            r.message = notice + " and a fresh store was started in its place.";
            r.reason = why;
        } else {
            r.message = notice + ". " + r.message;
        }
        return r;
    }
    if (!Exists(file)) {
        if (std::string why = CreateFresh(file); !why.empty()) {
            return InMemoryFallback(shown, "a new settings file cannot be made: " + why, {});
        }
    }

    const bool hadJournal = Exists(path + "-wal");
    auto first = SqliteSettingsOpener::Connect(path, false, lockWaitMs);
    if (first.foreignJournal) {
        SetAsideResult aside = SetAsideJournal(file);
        if (!aside.ok) {
            return InMemoryFallback(shown, "the journal beside it is not its own (" + first.reason +
                                               ") and could not be moved aside: " + aside.error,
                                    {});
        }
        notice = "The journal beside the settings file " + Quoted(shown) + " was not its own (" + first.reason +
                 "); it was kept as " + Quoted(aside.aside) + " and the store opened as it was.";
        first = SqliteSettingsOpener::Connect(path, false, lockWaitMs);
    }
    if (first.store) return {std::move(first.store), notice, {}, false};
    if (first.failure == Failure::Newer) {
        OpenResult r;
        r.inMemory = true;
        r.reason = first.reason;
        auto memory = SqliteSettingsOpener::Connect(kMemoryPath, true);
        const int rows = memory.store ? SqliteSettingsOpener::CopyRows(first.newer.get(), *memory.store) : 0;
        if (memory.store) SqliteSettingsOpener::StandIn(*memory.store, shown, first.reason);
        // Reading opened a journal for it; one that was not there is not left behind.
        first.newer = Connection();
        std::error_code ec;
        if (!hadJournal && Exists(path + "-wal") && fs::file_size(path + "-wal", ec) == 0) fs::remove(path + "-wal", ec);
        r.store = std::move(memory.store);
        r.message = "The settings file " + Quoted(shown) +
                    " was made by a newer version of the game; it is left as it was, for that version, and this "
                    "run keeps progress in memory only";
        if (rows > 0) r.message += ", starting from the " + std::to_string(rows) + " settings found there";
        r.message += ".";
        return r;
    }
    if (first.failure == Failure::Location) return InMemoryFallback(shown, first.reason, path);

    SetAsideResult aside = SetAside(file);
    if (!aside.ok) {
        return InMemoryFallback(shown, first.reason + ", and it could not be moved aside (" + aside.error +
                                           "), so it was left untouched",
                                {});
    }
    const std::string story = "The settings file " + Quoted(shown) + " could not be used (" + first.reason +
                              "); it was kept as " + Quoted(aside.aside);
    std::string why = CreateFresh(file);
    auto fresh = why.empty() ? SqliteSettingsOpener::Connect(path, false, lockWaitMs) : SqliteSettingsOpener::Attempt{};
    if (!fresh.store) {
        OpenResult r = InMemoryFallback(shown, why.empty() ? fresh.reason : why, {});
        r.message = story + ". " + r.message;
        return r;
    }
    return {std::move(fresh.store), story + " and a fresh store was started in its place.", first.reason, false};
}

}  // namespace

std::unique_ptr<Settings> SqliteSettings::OpenInMemory() {
    auto attempt = SqliteSettingsOpener::Connect(kMemoryPath, true);
    if (!attempt.store) {
        std::fprintf(stderr, "settings: could not start an in-memory store: %s\n", attempt.reason.c_str());
    }
    return std::move(attempt.store);
}

SqliteSettings::OpenResult SqliteSettings::Open(const std::string& dataDir, int lockWaitMs) {
    const fs::path dir = dataDir.empty() ? fs::path(".") : fs::path(dataDir);
    const fs::path file = dir / kFileName;

    std::string why;
    if (UnreachableLink(dir, &why)) {
        return InMemoryFallback(file.string(), "the data directory " + Quoted(dir.string()) + " is " + why, {});
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        why = ec ? ec.message() : "something else is in the way";
        return InMemoryFallback(file.string(),
                                "the data directory " + Quoted(dir.string()) + " cannot be created: " + why, {});
    }
    // A store kept elsewhere through a link is used, set aside and made
    // afresh where the link leads, and never replaced by a local one.
    if (UnreachableLink(file, &why)) return InMemoryFallback(file.string(), "the settings file is " + why, {});
    fs::path real = file;
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        real = fs::canonical(file, ec);
        if (ec) return InMemoryFallback(file.string(), "the link cannot be followed: " + ec.message(), {});
    }
    if (!DirectoryWritable(real.parent_path(), &why)) {
        return InMemoryFallback(file.string(),
                                "the data directory " + Quoted(real.parent_path().string()) + " is not writable: " + why,
                                real.string());
    }
    return OpenFile(file.string(), real, lockWaitMs);
}

SqliteSettings::OpenResult SqliteSettings::OpenUnsaved(const std::string& dataDir, const std::string& problem) {
    const fs::path file = (dataDir.empty() ? fs::path(".") : fs::path(dataDir)) / kFileName;
    std::error_code ec;
    return InMemoryFallback(file.string(), problem, fs::canonical(file, ec).string());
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
