#pragma once
// The game's tables as they are made: whole in a fresh file, in an empty
// database, or added to a store from before rows were sealed.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace rm {

// The game's tables in an empty database, with id, in one transaction.
bool MakeTables(sqlite3* db, std::int64_t id);

// A store from before rows were sealed: its rows are trusted this once and
// sealed with id, in one transaction, so it is either brought up to date or
// left as it was.
bool SealOldStore(sqlite3* db, std::int64_t id);

// Makes a fresh store beside file and moves it into place whole, so the
// folder never holds a half-made one, not even an empty file, if the game
// is killed or the power goes while it is made. Empty on success, else why.
std::string CreateFresh(const std::filesystem::path& file);

}  // namespace rm
