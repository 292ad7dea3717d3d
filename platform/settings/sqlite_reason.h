#pragma once
// What went wrong with the settings file, in words a player can act on.
// SQLite reports a read-only disk or a full one as a "disk I/O error"; the
// operating system's own error beneath it says which it was.
#include <string>

struct sqlite3;

namespace rm {

// The reason for the last failure on db, whose result code was code.
std::string PlainReason(sqlite3* db, int code);

// A system error (errno) in the same words, or the system's own words for
// one the player cannot act on.
std::string PlainSystemReason(int err);

}  // namespace rm
