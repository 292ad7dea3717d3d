#pragma once
// The settings tables and the statements the store runs on them, shared by
// the code that opens a store and the code that reads and writes it.

namespace rm::settings_sql {

constexpr const char* kFileName = "settings.db";
constexpr const char* kMemoryPath = ":memory:";

// The layout of the file, kept in its header (user_version). A store from a
// later game carries a higher number and is left alone; one from before
// numbers were kept reads 0 and is brought up to date.
constexpr int kVersion = 1;

// The table as the first releases made it, with no seal on its rows.
// The check is spelled without IN (...): SQLite builds a temporary table for
// an IN list on every write, which tripled the cost of a save.
constexpr const char* kCreateUnsealed =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type = 'int' OR type = 'float' OR type = 'string'),"
    " value"
    ") WITHOUT ROWID";

// Today's table: the same with each row's seal. Spelled exactly as adding
// the column to an old table leaves it, so a store brought up to date and
// a fresh one have one definition.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type = 'int' OR type = 'float' OR type = 'string'),"
    " value, sum INTEGER"
    ") WITHOUT ROWID";
constexpr const char* kAddSeal = "ALTER TABLE settings ADD COLUMN sum INTEGER";

// The store's own random id, which every row's seal includes: rows that
// come from another store's journal do not match it.
constexpr const char* kCreateIdentity = "CREATE TABLE IF NOT EXISTS identity (id INTEGER NOT NULL, sum INTEGER NOT NULL)";
constexpr const char* kReadIdentity = "SELECT id, sum FROM identity";
constexpr const char* kWriteIdentity = "INSERT INTO identity (id, sum) VALUES (?1, ?2)";

// Everything SQLite keeps about the game's tables (their definitions,
// indexes and any triggers); a store whose answer differs from a fresh
// one's is not the game's.
constexpr const char* kDefinition =
    "SELECT type, name, coalesce(sql, '') FROM sqlite_master WHERE tbl_name = 'settings' OR tbl_name = 'identity'"
    " ORDER BY type, name";

constexpr const char* kAllRows = "SELECT key, type, value, sum FROM settings";
constexpr const char* kSelect = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value, sum) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value, sum = excluded.sum";
constexpr const char* kSealRow = "UPDATE settings SET sum = ?2 WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

}  // namespace rm::settings_sql
