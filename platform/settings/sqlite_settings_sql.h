#pragma once
// The settings table and the statements the store runs on it, shared by the
// code that opens a store and the code that reads and writes it.

namespace rm::settings_sql {

constexpr const char* kFileName = "settings.db";
constexpr const char* kMemoryPath = ":memory:";

// The check is spelled without IN (...): SQLite builds a temporary table for
// an IN list on every write, which tripled the cost of a save.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type = 'int' OR type = 'float' OR type = 'string'),"
    " value"
    ") WITHOUT ROWID";

// Everything SQLite keeps about the table (its definition, indexes and any
// triggers); a store whose answer differs from a fresh table's is not ours.
constexpr const char* kDefinition =
    "SELECT type, name, coalesce(sql, '') FROM sqlite_master WHERE tbl_name = 'settings' ORDER BY type, name";

constexpr const char* kSelect = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

}  // namespace rm::settings_sql
