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

// False, with why, for a file that does not even start like a database:
// an empty one included, which is a copy or a save cut short, not a store
// that was never written (the game never leaves one of those).
bool LooksLikeDatabase(const std::filesystem::path& file, std::string* why);

// A link whose target is not there now (a disk not mounted, a folder
// renamed), with why: "a link to ..., which cannot be reached now". Such a store is neither replaced nor
// created through the link; it may be back on the next run.
bool UnreachableLink(const std::filesystem::path& p, std::string* why);

// Whether a journal lies beside the file with something in it.
bool HasJournal(const std::filesystem::path& file);

struct SetAsideResult {
    bool ok = false;
    std::string aside;
    std::string error;
};

// Moves a damaged store out of the way under a name no earlier one has, with
// its journal files beside it: a stale -wal left in place would be replayed
// into the fresh store.
SetAsideResult SetAside(const std::filesystem::path& file);

// Moves only the journal beside file out of the way, when it is not the
// file's own: the file itself stays as it was.
SetAsideResult SetAsideJournal(const std::filesystem::path& file);

// Puts made at file's place only if nothing is there yet, so two copies of
// the game starting at once never replace each other's store. False, with
// why, when it could not be put there; true also when another copy was
// quicker (made is then removed).
bool PlaceIfAbsent(const std::filesystem::path& made, const std::filesystem::path& file, std::string* why);

}  // namespace rm
