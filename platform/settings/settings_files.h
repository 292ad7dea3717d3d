#pragma once
// The settings file as a file: whether its folder takes new files, whether
// it even looks like a database, and keeping a damaged one aside.
#include <filesystem>
#include <string>

namespace rm {

bool Exists(const std::filesystem::path& p);

// A throwaway file proves the directory takes new files; SQLite needs that
// for its -wal and -shm files even when settings.db itself is writable.
bool DirectoryWritable(const std::filesystem::path& dir, std::string* why);

// False, with why, for a file that does not even start like a database.
bool LooksLikeDatabase(const std::filesystem::path& file, std::string* why);

struct SetAsideResult {
    bool ok = false;
    std::string aside;
    std::string error;
};

// Moves a damaged store out of the way under a name no earlier one has, with
// its journal files beside it: a stale -wal left in place would be replayed
// into the fresh store.
SetAsideResult SetAside(const std::filesystem::path& file);

}  // namespace rm
