#pragma once
// Deciding whether a settings file can be trusted, before a byte of it is
// written: its layout version, SQLite's full integrity check, the game's
// own tables and the seal on every row. Nothing here writes to the file.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rm {

enum class Failure {
    None,
    // The bytes on disk are wrong: the file is set aside.
    Damaged,
    // The place is unusable now (read-only, full, held by another copy of
    // the game): the file is left alone.
    Location,
    // A later version of the game made it: left alone, played in memory.
    Newer,
};

// Which kind of failure an SQLite error code stands for.
Failure Classify(int code);

struct StoreCheck {
    Failure failure = Failure::None;
    std::string reason;
    int version = 0;
    // A database with none of the game's tables yet.
    bool empty = false;
    // Stores from before ids were kept have none.
    std::optional<std::int64_t> id;
};

StoreCheck CheckStore(sqlite3* db);

// Runs a query and gathers its rows as text, one string per row with the
// columns separated by a tab. False on any SQLite error.
bool Rows(sqlite3* db, const char* sql, std::vector<std::string>& out);

// An open connection closed when it goes; a failed check must not fold a
// journal into the file it was found beside, so nothing is checkpointed
// unless asked.
class Connection {
public:
    Connection() = default;
    explicit Connection(sqlite3* db) : db_(db) {}
    ~Connection();
    Connection(Connection&& o) noexcept : db_(o.db_) { o.db_ = nullptr; }
    Connection& operator=(Connection&& o) noexcept;
    sqlite3* get() const { return db_; }
    sqlite3* release() {
        sqlite3* d = db_;
        db_ = nullptr;
        return d;
    }
    explicit operator bool() const { return db_ != nullptr; }

private:
    sqlite3* db_ = nullptr;
};

// The database file alone, as its bytes lie on disk without the journal
// beside it, opened read-only from a copy in memory. Empty if the file
// cannot be read or is too large for a settings file.
Connection OpenFileAlone(const std::string& path);

// A fresh random id for a new store.
std::int64_t NewStoreId();

}  // namespace rm
