#pragma once
// The player's progress kept in one SQLite file, settings.db, in the game's
// data directory. A damaged file never costs the player a run: it is kept
// aside under a new name and the game starts on a fresh store; a place that
// cannot be written leaves the game running on a store held in memory.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
        bool inMemory = false;
    };

    // A store that lives only as long as the object; for tests and fallbacks.
    static std::unique_ptr<Settings> OpenInMemory();
    // Opens or creates <dataDir>/settings.db, creating the directory if needed.
    // The store holds the file locked while it lives, so a second Open of the
    // same directory (another copy of the game) waits a second, then runs in
    // memory and says why.
    static OpenResult Open(const std::string& dataDir);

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

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    // Where the store lives: the file path, or ":memory:".
    const std::string& path() const { return path_; }

private:
    friend class SqliteSettingsOpener;
    SqliteSettings(sqlite3* db, std::string path, sqlite3_stmt* select, sqlite3_stmt* upsert,
                   sqlite3_stmt* del);

    // The stored value if the row holds one the game can use; strings are
    // copied only when asked, so HasKey stays cheap.
    std::optional<SettingValue> Lookup(std::string_view key, bool copyText) const;

    // Runs a prepared write; on failure reports on stderr and returns false.
    bool RunWrite(sqlite3_stmt* stmt, std::string_view key, const char* what);

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace rm
