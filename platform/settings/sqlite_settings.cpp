#include "platform/settings/sqlite_settings.h"

#include <sqlite3.h>

#include "platform/core/printable.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace rm {

namespace {

constexpr const char* kFileName = "settings.db";
constexpr const char* kMemoryPath = ":memory:";

constexpr const char* kSelectSql = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";

// An empty view may carry a null pointer, which SQLite would store as NULL
// rather than as an empty string.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "",
                               static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC, SQLITE_UTF8);
}


// Bound views are only borrowed (SQLITE_STATIC), so every use of a cached
// statement must end with it reset and its bindings dropped.
struct StatementUse {
    sqlite3_stmt* stmt;
    explicit StatementUse(sqlite3_stmt* s) : stmt(s) {}
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
};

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

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// A throwaway file proves the directory takes new files; SQLite needs that
// for its -wal and -shm files even when settings.db itself is writable.
bool DirectoryWritable(const fs::path& dir, std::string* why) {
    std::random_device rd;
    for (int attempt = 0; attempt < 8; ++attempt) {
        fs::path probe = dir / (".settings-write-check-" + std::to_string(rd()));
        std::FILE* f = std::fopen(probe.c_str(), "wx");
        if (f) {
            std::fclose(f);
            std::error_code ec;
            fs::remove(probe, ec);
            return true;
        }
        if (errno != EEXIST) {
            *why = std::strerror(errno);
            return false;
        }
    }
    *why = "could not create a test file there";
    return false;
}

// The integrity report can run to pages; the first real finding is enough to
// tell the player what happened.
std::string FirstFinding(const std::string& report) {
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        std::string line = report.substr(start, end - start);
        if (!line.empty() && line.rfind("***", 0) != 0) return line;
        start = end + 1;
    }
    return report;
}

// SQLite, on meeting a file that is not a database, may still tidy away a
// -wal beside it; a file that does not even start like a database is judged
// here first so everything is set aside as it was found.
bool LooksLikeDatabase(const fs::path& file, std::string* why) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return true;  // missing, or for SQLite to report
    auto size = fs::file_size(file, ec);
    if (ec || size == 0) return true;
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char header[16] = {};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return true;  // unreadable: SQLite's open will say so
    size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (size < 100 || got != sizeof header || std::memcmp(header, kMagic, sizeof header) != 0) {
        *why = "it is not a settings database";
        return false;
    }
    return true;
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
            out.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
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
            return fail(Classify(code), std::string(doing) + ": " + sqlite3_errmsg(db));
        };

        // The first read: a file that is not a database fails here.
        {
            sqlite3_stmt* check = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
                return sqlFail("checking the file");
            }
            int step = sqlite3_step(check);
            std::string first;
            if (step == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(check, 0);
                first = text ? reinterpret_cast<const char*>(text) : "";
            }
            if (step != SQLITE_ROW) {
                sqlite3_finalize(check);
                return sqlFail("checking the file");
            }
            sqlite3_finalize(check);
            if (first != "ok") return fail(Failure::Damaged, "it failed its integrity check: " + FirstFinding(first));
        }

        if (!inMemory && sqlite3_db_readonly(db, "main") == 1) {
            return fail(Failure::Location, "the file is read-only");
        }

        // A settings table from something else is found before anything is
        // written, so the file set aside is exactly the one the player had.
        {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'settings'", -1, &stmt, nullptr) !=
                SQLITE_OK) {
                return sqlFail("reading the file's tables");
            }
            int step = sqlite3_step(stmt);
            sqlite3_finalize(stmt);
            if (step != SQLITE_ROW && step != SQLITE_DONE) return sqlFail("reading the file's tables");
            if (step == SQLITE_ROW) {
                for (const char* sql : {kSelectSql, kUpsertSql, kDeleteSql}) {
                    stmt = nullptr;
                    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
                    sqlite3_finalize(stmt);
                    if (rc != SQLITE_OK) {
                        return fail(Failure::Damaged, std::string("its settings table is not one the game can use: ") +
                                                          sqlite3_errmsg(db));
                    }
                }
            }
        }

        // WAL with synchronous=NORMAL: every commit reaches the operating
        // system before the call returns, so a killed game keeps its last
        // write. Where WAL is not available, a rollback journal with full
        // syncs gives the same promise.
        {
            std::string mode;
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr) != SQLITE_OK) {
                return sqlFail("setting up the journal");
            }
            int step = sqlite3_step(stmt);
            if (step == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                mode = text ? reinterpret_cast<const char*>(text) : "";
            }
            sqlite3_finalize(stmt);
            if (step != SQLITE_ROW) return sqlFail("setting up the journal");
            const char* sync = mode == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
            if (sqlite3_exec(db, sync, nullptr, nullptr, nullptr) != SQLITE_OK) {
                return sqlFail("setting up the journal");
            }
        }

        // The check is spelled without IN (...): SQLite builds a temporary
        // table for an IN list on every write, which tripled the cost of a save.
        if (sqlite3_exec(db,
                         "CREATE TABLE IF NOT EXISTS settings ("
                         " key TEXT PRIMARY KEY NOT NULL,"
                         " type TEXT NOT NULL CHECK (type = 'int' OR type = 'float' OR type = 'string'),"
                         " value"
                         ") WITHOUT ROWID",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            return sqlFail("creating the settings table");
        }

        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* del = nullptr;
        if (sqlite3_prepare_v3(db, kSelectSql, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db, kDeleteSql, -1, SQLITE_PREPARE_PERSISTENT, &del, nullptr) != SQLITE_OK) {
            sqlite3_finalize(select);
            sqlite3_finalize(upsert);
            sqlite3_finalize(del);
            return sqlFail("preparing the settings table");
        }
        out.store.reset(new SqliteSettings(db, inMemory ? kMemoryPath : path, select, upsert, del));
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

struct SetAsideResult {
    bool ok = false;
    std::string aside;
    std::string error;
};

// Moves a damaged store out of the way under a name no earlier one has, with
// its journal files beside it: a stale -wal left in place would be replayed
// into the fresh store.
SetAsideResult SetAside(const fs::path& file) {
    SetAsideResult out;
    const std::string base = file.string() + ".corrupt-" + LocalStamp();
    const char* siblings[] = {"-wal", "-journal"};
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(candidate);
        for (const char* s : siblings) taken = taken || Exists(candidate + s);
        if (taken) continue;

        std::error_code ec;
        // A hard link never replaces an existing file, so a name taken in the
        // meantime is skipped rather than overwritten.
        fs::create_hard_link(file, candidate, ec);
        if (ec == std::errc::file_exists) continue;
        if (ec) {
            ec.clear();
            fs::rename(file, candidate, ec);
            if (ec) {
                out.error = ec.message();
                return out;
            }
        } else {
            fs::remove(file, ec);
            if (ec) {
                out.error = ec.message();
                std::error_code ignored;
                fs::remove(candidate, ignored);
                return out;
            }
        }
        for (const char* s : siblings) {
            fs::path from = file.string() + s;
            if (!Exists(from)) continue;
            fs::rename(from, candidate + s, ec);
            if (ec) {
                // Leaving it would spoil the fresh store; losing it loses
                // nothing the damaged file did not already lose.
                std::error_code ignored;
                fs::remove(from, ignored);
            }
        }
        std::error_code ignored;
        fs::remove(file.string() + "-shm", ignored);
        out.ok = true;
        out.aside = candidate;
        return out;
    }
    out.error = "no free name beside it";
    return out;
}

SqliteSettings::OpenResult InMemoryFallback(const std::string& file, const std::string& problem, bool loadExisting) {
    SqliteSettings::OpenResult result;
    result.inMemory = true;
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

SqliteSettings::SqliteSettings(sqlite3* db, std::string path, sqlite3_stmt* select, sqlite3_stmt* upsert,
                               sqlite3_stmt* del)
    : db_(db), path_(std::move(path)), select_(select), upsert_(upsert), delete_(del) {}

SqliteSettings::~SqliteSettings() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close(db_);
}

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
    if (first.store) return {std::move(first.store), {}, false};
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
    return {std::move(fresh.store), story + " and a fresh store was started in its place.", false};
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

std::optional<SettingValue> SqliteSettings::Lookup(std::string_view key, bool copyText) const {
    StatementUse use(select_);
    if (BindText(select_, 1, key) != SQLITE_OK) return std::nullopt;
    int step = sqlite3_step(select_);
    if (step != SQLITE_ROW) {
        if (step != SQLITE_DONE) {
            std::fprintf(stderr, "settings: could not read %s from %s: %s\n", Quoted(key).c_str(),
                         Quoted(path_).c_str(), sqlite3_errmsg(db_));
        }
        return std::nullopt;
    }
    const unsigned char* typeText = sqlite3_column_text(select_, 0);
    std::string_view type = typeText ? reinterpret_cast<const char*>(typeText) : "";
    int stored = sqlite3_column_type(select_, 1);
    // Rows edited by hand may carry a value that does not match its type or
    // does not fit; those read as missing rather than as a wrong number.
    if (type == "int" && stored == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(select_, 1);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return SettingValue{static_cast<int>(v)};
    }
    if (type == "float" && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
        double v = sqlite3_column_double(select_, 1);
        if (std::isnan(v) || (std::isfinite(v) && std::fabs(v) > FLT_MAX)) return std::nullopt;
        return SettingValue{static_cast<float>(v)};
    }
    if (type == "string" && stored == SQLITE_TEXT) {
        if (!copyText) return SettingValue{std::string{}};
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
        int bytes = sqlite3_column_bytes(select_, 1);
        return SettingValue{std::string(text ? text : "", static_cast<std::size_t>(bytes))};
    }
    return std::nullopt;
}

bool SqliteSettings::HasKey(std::string_view key) const { return Lookup(key, false).has_value(); }

int SqliteSettings::GetInt(std::string_view key, int def) const {
    auto v = Lookup(key, false);
    const int* i = v ? std::get_if<int>(&*v) : nullptr;
    return i ? *i : def;
}

float SqliteSettings::GetFloat(std::string_view key, float def) const {
    auto v = Lookup(key, false);
    const float* f = v ? std::get_if<float>(&*v) : nullptr;
    return f ? *f : def;
}

std::string SqliteSettings::GetString(std::string_view key, std::string_view def) const {
    auto v = Lookup(key, true);
    std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s ? std::move(*s) : std::string(def);
}

std::optional<SettingValue> SqliteSettings::Get(std::string_view key) const { return Lookup(key, true); }

bool SqliteSettings::RunWrite(sqlite3_stmt* stmt, std::string_view key, const char* what) {
    int step = sqlite3_step(stmt);
    if (step == SQLITE_DONE) return true;
    std::fprintf(stderr, "settings: could not %s %s in %s: %s\n", what, Quoted(key).c_str(), Quoted(path_).c_str(),
                 sqlite3_errmsg(db_));
    return false;
}

void SqliteSettings::SetInt(std::string_view key, int value) {
    {
        StatementUse use(upsert_);
        BindText(upsert_, 1, key);
        BindText(upsert_, 2, "int");
        sqlite3_bind_int64(upsert_, 3, value);
        if (!RunWrite(upsert_, key, "save")) return;
    }
    Notify(key, SettingValue{value});
}

void SqliteSettings::SetFloat(std::string_view key, float value) {
    // SQLite would store NaN as NULL, which reads back as nothing at all;
    // better to keep the last good value than to lose it to a bad number.
    if (std::isnan(value)) {
        std::fprintf(stderr, "settings: not saving %s: the value is not a number\n", Quoted(key).c_str());
        return;
    }
    {
        StatementUse use(upsert_);
        BindText(upsert_, 1, key);
        BindText(upsert_, 2, "float");
        sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
        if (!RunWrite(upsert_, key, "save")) return;
    }
    Notify(key, SettingValue{value});
}

void SqliteSettings::SetString(std::string_view key, std::string_view value) {
    {
        StatementUse use(upsert_);
        BindText(upsert_, 1, key);
        BindText(upsert_, 2, "string");
        if (BindText(upsert_, 3, value) != SQLITE_OK) {
            std::fprintf(stderr, "settings: could not save %s in %s: %s\n", Quoted(key).c_str(),
                         Quoted(path_).c_str(), sqlite3_errmsg(db_));
            return;
        }
        if (!RunWrite(upsert_, key, "save")) return;
    }
    Notify(key, SettingValue{std::string(value)});
}

void SqliteSettings::DeleteKey(std::string_view key) {
    {
        StatementUse use(delete_);
        BindText(delete_, 1, key);
        if (!RunWrite(delete_, key, "delete")) return;
    }
    Notify(key, std::nullopt);
}

}  // namespace rm
