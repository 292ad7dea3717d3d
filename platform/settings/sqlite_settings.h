#pragma once
// The player's progress kept in one SQLite file, settings.db, in the game's
// data directory. A file is checked in full before it is used: a damaged
// one (one that fails SQLite's full integrity check, whose tables are not
// the ones the game made, or whose rows do not match their seals) never
// costs the player a run: it is kept aside under a new name and the game
// starts on a fresh store. A file the game cannot use now (made by a newer
// version, held by another copy, on a read-only disk, behind a link to a
// disk that is not there) is left as it is, and the run plays on a store
// held in memory, starting from what the file holds where it can be read.
//
// Writes are held in memory until the frame ends; Commit then hands them to
// the store's writer thread, which saves them in one transaction with a full
// sync, so a saved write survives a power cut and the frame never waits for
// the disk. While the writer is busy, later frames' writes wait and go
// together in the next transaction. What the writer saved (or why it could
// not) is told at a later frame's Commit, on the game's thread, in order; a
// write is told as saved only once it is on disk. A write the disk refuses
// (read-only, full) stays readable for the run and is saved once the disk
// takes it. A store held in memory, and a build without threads, save on
// the game's thread as they commit.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/settings/settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rm {

class SqliteSettingsOpener;

class SqliteSettings : public Settings {
public:
    struct OpenResult {
        // Null only if SQLite cannot start even an in-memory store.
        std::unique_ptr<Settings> store;
        // Empty when all went well; otherwise what happened, for stderr.
        std::string message;
        // Why the file could not be used (it was kept aside, or the store
        // runs in memory), in a few plain words; empty when all went well.
        std::string reason;
        bool inMemory = false;
    };

    // A store that lives only as long as the object, for tests and tools;
    // its observer hears of every committed write.
    static std::unique_ptr<Settings> OpenInMemory();
    // Opens or creates <dataDir>/settings.db, creating the directory if needed.
    // The store holds the file locked while it lives, so a second Open of the
    // same directory (another copy of the game) waits for it that long,
    // then runs in memory and says why.
    static OpenResult Open(const std::string& dataDir, int lockWaitMs = 1000);
    // For a folder the game cannot write to: a store in memory that starts
    // from what <dataDir>/settings.db holds, checked as Open checks it,
    // without writing a byte there. problem is why it cannot be saved.
    static OpenResult OpenUnsaved(const std::string& dataDir, const std::string& problem);

    // $XDG_DATA_HOME/ride-missions, else $HOME/.local/share/ride-missions,
    // else ./ride-missions-data.
    static std::string DefaultDataDir();
    using EnvLookup = std::function<const char*(const char*)>;
    static std::string DefaultDataDir(const EnvLookup& env);

    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view def = {}) const override;
    std::optional<SettingValue> Get(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Commit() override;
    void Flush() override;

    // Where the store lives: the file path, or ":memory:".
    const std::string& path() const { return path_; }
    // Writes not yet known to be on disk.
    std::size_t unsaved() const { return pending_.size(); }
    // Why saving fails now, in plain words; empty while it works.
    const std::string& trouble() const { return trouble_; }
    // The open connection, for tools and tests that need SQLite itself;
    // theirs to use only while the writer is idle, as after Flush.
    sqlite3* handle() const { return db_; }
    // The random id every row's seal includes.
    std::int64_t storeId() const { return id_; }
    // False for a store held in memory in place of a file that could not
    // be used: nothing it commits is kept, so nothing is told as saved.
    bool keeps() const { return keeps_; }

private:
    friend class SqliteSettingsOpener;
    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* del = nullptr;
        sqlite3_stmt* begin = nullptr;
        sqlite3_stmt* commit = nullptr;
        sqlite3_stmt* rollback = nullptr;
    };
    SqliteSettings(sqlite3* db, std::string path, Statements statements, std::int64_t id);
    // The store stands in for file, which cannot be used because of why:
    // its writes are counted and, at the end, said to be lost.
    void StandIn(std::string file, std::string why);

    // A write not yet known to be saved; a delete holds no value. order is
    // that of the key's first write, which sets its place in the
    // transaction; version tells a write the writer took from a later one.
    struct Pending {
        std::optional<SettingValue> value;
        std::uint64_t order = 0;
        std::uint64_t version = 0;
    };
    using PendingMap = std::map<std::string, Pending, std::less<>>;
    // A write handed to the writer, copied so the game may write the key
    // again meanwhile.
    struct Handed {
        std::string key;
        std::optional<SettingValue> value;
        std::uint64_t order = 0;
        std::uint64_t version = 0;
        bool saved = false;
    };

    void Stage(std::string_view key, std::optional<SettingValue> value);
    // The value as the game sees it: a held write first, then the file.
    std::optional<SettingValue> Lookup(std::string_view key, bool copyText) const;
    // The stored value if the row holds one the game can use; strings are
    // copied only when asked, so HasKey stays cheap.
    std::optional<SettingValue> LookupStored(std::string_view key, bool copyText) const;
    // Every usable row, read once before the writer starts: from then on
    // the game's thread reads only memory and never waits on the connection.
    void LoadRows();
    // One write inside the open transaction: SQLite's result code, and on
    // failure why in plain words.
    int Write(const std::string& key, const std::optional<SettingValue>& value, std::string* why);
    // Runs a statement without bindings; on failure, why if none is known yet.
    bool Run(sqlite3_stmt* stmt, std::string* why = nullptr);
    // Saving stops or starts working: tell the observer of the change only.
    void SetTrouble(std::string reason);
    // Folds the journal back into the file once it holds that many pages.
    void CheckpointIfLonger(int frames);
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames);

    // The game's side: copy the held writes into the hand-over, in order,
    // and start the job (on the writer, or here when there is none).
    void Hand();
    void StartJob();
    // Waits for the job in hand if wait, else looks: false if it still runs.
    bool Collect(bool wait);
    // What the finished job did, told on the game's thread.
    void Deliver();
    // The writer's side: saves the hand-over in one transaction, or, with
    // nothing handed, folds a long journal back.
    void RunJob();
    void WriterLoop();

    sqlite3* db_ = nullptr;
    std::string path_;
    Statements stmts_;
    PendingMap pending_;
    std::uint64_t nextOrder_ = 0;
    std::string trouble_;
    int walFrames_ = 0;
    std::int64_t id_ = 0;
    bool keeps_ = true;
    std::size_t notKept_ = 0;
    std::string standsInFor_;
    std::string whyNotKept_;

    // Rows as saved, once loaded; the game's thread owns them.
    std::map<std::string, SettingValue, std::less<>> rows_;
    bool rowsLoaded_ = false;

    // The hand-over. The slots are kept between jobs so their strings keep
    // their room. Between StartJob and Collect the writer alone touches them
    // and the connection; the mutex and the two flags pass them across.
    std::vector<Handed> handed_;
    std::size_t handedCount_ = 0;
    bool jobWritten_ = false;  // the job saved the hand-over in one transaction
    std::string jobReason_;
    int jobWalFrames_ = 0;     // the journal's length after the job, for the game's side
    bool inFlight_ = false;
    bool threaded_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool jobReady_ = false;
    bool jobDone_ = false;
    bool stop_ = false;
    std::thread writer_;
};

}  // namespace rm
