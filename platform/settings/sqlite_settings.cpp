#include "platform/settings/sqlite_settings.h"

#include <set>

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <set>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/printable.h"
#include "platform/settings/row_seal.h"
#include "platform/settings/sqlite_reason.h"
#include "platform/settings/sqlite_settings_sql.h"

namespace rm {

namespace {

// A journal this long (about 4 MB) is folded back into the file at the next
// frame without writes, where the two syncs that costs hold up no save. A
// game that writes in every frame pays them in a frame that saved, once
// the journal reaches eight times that, so it cannot grow without end.
constexpr int kCheckpointFrames = 1000;
constexpr int kForcedCheckpointFrames = 8 * kCheckpointFrames;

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

// A build for the web runs on one thread: there the store saves as it commits.
#ifdef __EMSCRIPTEN__
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = true;
#endif

// A row's value if it holds one the game can use, from the type at column
// col and the value after it.
std::optional<SettingValue> RowValue(sqlite3_stmt* stmt, int col, bool copyText) {
    const unsigned char* typeText = sqlite3_column_text(stmt, col);
    std::string_view type = typeText ? reinterpret_cast<const char*>(typeText) : "";
    int stored = sqlite3_column_type(stmt, col + 1);
    // Rows edited by hand may carry a value that does not match its type or
    // does not fit; those read as missing rather than as a wrong number.
    if (type == "int" && stored == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(stmt, col + 1);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return SettingValue{static_cast<int>(v)};
    }
    if (type == "float" && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
        double v = sqlite3_column_double(stmt, col + 1);
        if (std::isnan(v) || (std::isfinite(v) && std::fabs(v) > FLT_MAX)) return std::nullopt;
        return SettingValue{static_cast<float>(v)};
    }
    if (type == "string" && stored == SQLITE_TEXT) {
        if (!copyText) return SettingValue{std::string{}};
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col + 1));
        int bytes = sqlite3_column_bytes(stmt, col + 1);
        return SettingValue{std::string(text ? text : "", static_cast<std::size_t>(bytes))};
    }
    return std::nullopt;
}

}  // namespace

SqliteSettings::SqliteSettings(sqlite3* db, std::string path, Statements statements, std::int64_t id)
    : db_(db), path_(std::move(path)), stmts_(statements), id_(id) {
    // Taking the commit hook also turns off SQLite's own checkpoints, which
    // would add two syncs to whichever frame happened to trigger one.
    sqlite3_wal_hook(db_, &SqliteSettings::OnWalCommit, this);
    threaded_ = kWriterThread && path_ != settings_sql::kMemoryPath;
}

SqliteSettings::~SqliteSettings() {
    Flush();
    if (writer_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        writer_.join();
    }
    if (!pending_.empty()) {
        std::fprintf(stderr, "settings: %zu changes made in this run could not be saved to %s (%s) and are lost.\n",
                     pending_.size(), Quoted(path_).c_str(), trouble_.c_str());
    }
    if (!keeps_ && notKept_ > 0) {
        const std::string what = notKept_ == 1 ? "the change made in this run was"
                                               : "the " + std::to_string(notKept_) + " changes made in this run were";
        std::fprintf(stderr, "settings: %s not kept: %s not be saved to %s (%s).\n", what.c_str(),
                     notKept_ == 1 ? "it could" : "they could", Quoted(standsInFor_).c_str(), whyNotKept_.c_str());
    }
    for (sqlite3_stmt* s : {stmts_.select, stmts_.upsert, stmts_.del, stmts_.begin, stmts_.commit, stmts_.rollback}) {
        sqlite3_finalize(s);
    }
    sqlite3_close(db_);
}

void SqliteSettings::StandIn(std::string file, std::string why) {
    keeps_ = false;
    standsInFor_ = std::move(file);
    whyNotKept_ = std::move(why);
}

int SqliteSettings::OnWalCommit(void* self, sqlite3*, const char*, int frames) {
    static_cast<SqliteSettings*>(self)->walFrames_ = frames;
    return SQLITE_OK;
}

std::optional<SettingValue> SqliteSettings::Lookup(std::string_view key, bool copyText) const {
    if (!pending_.empty()) {
        auto it = pending_.find(key);
        if (it != pending_.end()) {
            const std::optional<SettingValue>& v = it->second.value;
            if (v && !copyText && std::holds_alternative<std::string>(*v)) return SettingValue{std::string{}};
            return v;
        }
    }
    return LookupStored(key, copyText);
}

std::optional<SettingValue> SqliteSettings::LookupStored(std::string_view key, bool copyText) const {
    if (rowsLoaded_) {
        auto it = rows_.find(key);
        if (it == rows_.end()) return std::nullopt;
        if (!copyText && std::holds_alternative<std::string>(it->second)) return SettingValue{std::string{}};
        return it->second;
    }
    StatementUse use(stmts_.select);
    if (BindText(stmts_.select, 1, key) != SQLITE_OK) return std::nullopt;
    int step = sqlite3_step(stmts_.select);
    if (step != SQLITE_ROW) {
        if (step != SQLITE_DONE) {
            std::fprintf(stderr, "settings: could not read %s from %s: %s\n", Quoted(key).c_str(),
                         Quoted(path_).c_str(), sqlite3_errmsg(db_));
        }
        return std::nullopt;
    }
    return RowValue(stmts_.select, 0, copyText);
}

void SqliteSettings::LoadRows() {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &all, nullptr) != SQLITE_OK) return;
    std::map<std::string, SettingValue, std::less<>> rows;
    int step;
    while ((step = sqlite3_step(all)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        if (!key) continue;
        std::string k(key, static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        if (auto v = RowValue(all, 1, true)) rows.emplace(std::move(k), std::move(*v));
    }
    sqlite3_finalize(all);
    // A store that cannot be read through keeps reading row by row, and
    // says what failed as it does.
    if (step != SQLITE_DONE) return;
    rows_ = std::move(rows);
    rowsLoaded_ = true;
}

std::vector<std::string> SqliteSettings::Keys() const {
    std::set<std::string, std::less<>> keys;
    if (rowsLoaded_) {
        for (const auto& [k, v] : rows_) keys.insert(k);
    } else if (sqlite3_stmt* all = nullptr;
               sqlite3_prepare_v2(db_, "SELECT key FROM settings", -1, &all, nullptr) == SQLITE_OK) {
        while (sqlite3_step(all) == SQLITE_ROW)
            if (const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0)))
                keys.emplace(k, static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        sqlite3_finalize(all);
    }
    for (const auto& [k, p] : pending_) {
        if (p.value) keys.insert(k);
        else if (auto it = keys.find(k); it != keys.end()) keys.erase(it);
    }
    return {keys.begin(), keys.end()};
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

void SqliteSettings::Stage(std::string_view key, std::optional<SettingValue> value) {
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        const std::uint64_t n = nextOrder_++;
        pending_.emplace(std::string(key), Pending{std::move(value), n, n});
    } else {
        it->second.value = std::move(value);
        it->second.version = nextOrder_++;
    }
}

void SqliteSettings::SetInt(std::string_view key, int value) { Stage(key, SettingValue{value}); }

void SqliteSettings::SetFloat(std::string_view key, float value) {
    // SQLite would store NaN as NULL, which reads back as nothing at all;
    // better to keep the last good value than to lose it to a bad number.
    if (std::isnan(value)) {
        std::fprintf(stderr, "settings: not saving %s: the value is not a number\n", Quoted(key).c_str());
        return;
    }
    Stage(key, SettingValue{value});
}

void SqliteSettings::SetString(std::string_view key, std::string_view value) {
    Stage(key, SettingValue{std::string(value)});
}

void SqliteSettings::DeleteKey(std::string_view key) { Stage(key, std::nullopt); }

bool SqliteSettings::Run(sqlite3_stmt* stmt, std::string* why) {
    const int step = sqlite3_step(stmt);
    if (step != SQLITE_DONE && why && why->empty()) *why = PlainReason(db_, step);
    sqlite3_reset(stmt);
    return step == SQLITE_DONE;
}

int SqliteSettings::Write(const std::string& key, const std::optional<SettingValue>& value, std::string* why) {
    sqlite3_stmt* stmt = value ? stmts_.upsert : stmts_.del;
    StatementUse use(stmt);
    int rc = BindText(stmt, 1, key);
    if (rc == SQLITE_OK && value) {
        row_seal::Value sealed;
        std::string_view type;
        rc = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) {
                    type = "int";
                    sealed.kind = row_seal::Value::Integer;
                    sealed.integer = v;
                    return sqlite3_bind_int64(stmt, 3, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    type = "float";
                    sealed.kind = row_seal::Value::Real;
                    sealed.real = static_cast<double>(v);
                    return sqlite3_bind_double(stmt, 3, sealed.real);
                } else {
                    type = "string";
                    sealed.kind = row_seal::Value::Text;
                    sealed.bytes = v;
                    return BindText(stmt, 3, v);
                }
            },
            *value);
        if (rc == SQLITE_OK) rc = BindText(stmt, 2, type);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 4, row_seal::Seal(id_, key, type, sealed));
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return rc;
    *why = PlainReason(db_, rc);
    // A value refused for what it is, rather than for where it goes, is
    // the key's own trouble: name the key.
    const int primary = rc & 0xff;
    if (primary == SQLITE_CONSTRAINT || primary == SQLITE_TOOBIG || primary == SQLITE_MISMATCH) {
        *why += " for " + Quoted(key);
    }
    return rc;
}

void SqliteSettings::Commit() {
    // A writer still busy with an earlier frame's writes: this frame's wait
    // in memory and go with the next transaction.
    if (inFlight_ && !Collect(false)) return;
    if (!pending_.empty()) {
        Hand();
    } else if (jobWalFrames_ >= kCheckpointFrames) {
        handedCount_ = 0;
        StartJob();
    }
}

void SqliteSettings::Flush() {
    if (inFlight_) Collect(true);
    if (pending_.empty()) return;
    Hand();
    if (inFlight_) Collect(true);
}

void SqliteSettings::Hand() {
    if (handed_.size() < pending_.size()) handed_.resize(pending_.size());
    handedCount_ = 0;
    for (const auto& [key, p] : pending_) {
        Handed& h = handed_[handedCount_++];
        h.key.assign(key);
        h.value = p.value;
        h.order = p.order;
        h.version = p.version;
        h.saved = false;
    }
    std::sort(handed_.begin(), handed_.begin() + static_cast<std::ptrdiff_t>(handedCount_),
              [](const Handed& a, const Handed& b) { return a.order < b.order; });
    StartJob();
}

void SqliteSettings::StartJob() {
    if (!threaded_) {
        RunJob();
        Deliver();
        return;
    }
    if (!writer_.joinable()) {
        // Read while the connection is still the game's alone.
        LoadRows();
        writer_ = std::thread([this] { WriterLoop(); });
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobReady_ = true;
    }
    wake_.notify_one();
    inFlight_ = true;
}

bool SqliteSettings::Collect(bool wait) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wait) {
            wake_.wait(lock, [this] { return jobDone_; });
        } else if (!jobDone_) {
            return false;
        }
        jobDone_ = false;
    }
    inFlight_ = false;
    Deliver();
    return true;
}

void SqliteSettings::WriterLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return jobReady_ || stop_; });
        if (!jobReady_) return;
        jobReady_ = false;
        lock.unlock();
        RunJob();
        lock.lock();
        jobDone_ = true;
        wake_.notify_all();
    }
}

void SqliteSettings::RunJob() {
    jobReason_.clear();
    jobWritten_ = false;
    if (handedCount_ == 0) {
        CheckpointIfLonger(kCheckpointFrames);
        jobWalFrames_ = walFrames_;
        return;
    }
    std::string& reason = jobReason_;
    if (Run(stmts_.begin, &reason)) {
        for (std::size_t i = 0; i < handedCount_; ++i) {
            Handed& h = handed_[i];
            std::string why;
            h.saved = Write(h.key, h.value, &why) == SQLITE_DONE;
            if (h.saved) continue;
            if (reason.empty()) reason = std::move(why);
            // A full disk or an I/O error takes the whole transaction with
            // it; a refused value costs only its own write.
            if (sqlite3_get_autocommit(db_)) break;
        }
        if (!sqlite3_get_autocommit(db_)) {
            jobWritten_ = Run(stmts_.commit, &reason);
            if (!jobWritten_ && !sqlite3_get_autocommit(db_)) Run(stmts_.rollback);
        }
    }
    CheckpointIfLonger(kForcedCheckpointFrames);
    jobWalFrames_ = walFrames_;
}

void SqliteSettings::Deliver() {
    if (handedCount_ == 0) return;
    for (std::size_t i = 0; i < handedCount_; ++i) {
        Handed& h = handed_[i];
        if (!jobWritten_ || !h.saved) continue;
        if (rowsLoaded_) {
            if (h.value) {
                auto row = rows_.find(h.key);
                if (row == rows_.end()) rows_.emplace(h.key, *h.value);
                else row->second = *h.value;
            } else if (auto row = rows_.find(h.key); row != rows_.end()) {
                rows_.erase(row);
            }
        }
        // Dropped before it is told, so an observer that writes again
        // starts a new held write; kept if written again since it was handed.
        if (auto it = pending_.find(h.key); it != pending_.end() && it->second.version == h.version) pending_.erase(it);
        if (keeps_) {
            Notify(h.key, h.value);
        } else {
            ++notKept_;
        }
    }
    handedCount_ = 0;
    SetTrouble(std::move(jobReason_));
    jobReason_.clear();
}

void SqliteSettings::CheckpointIfLonger(int frames) {
    if (walFrames_ < frames) return;
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    walFrames_ = 0;
}

void SqliteSettings::SetTrouble(std::string reason) {
    const bool changed = reason.empty() != trouble_.empty();
    trouble_ = std::move(reason);
    if (changed) NotifySaving(trouble_, path_);
}

}  // namespace rm
