#pragma once
// A disk that fails on demand: a SQLite file system, made the default while
// it lives, that passes everything to the real one and counts syncs, until
// told to fail. Writes and syncs then fail as a read-only or full disk makes
// them fail, leaving the system error the real disk would leave.
//
// It can also lose power: everything written since a file's last sync is
// undone, as a power cut empties the operating system's cache, and the
// process ends on the spot.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace rm::testing {

class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // EROFS, EACCES, ENOSPC...; 0 heals the disk.
    void FailWrites(int systemError) { failing_ = systemError; }
    // Syncs that reached the real disk since the last call.
    int TakeSyncs() {
        const int n = syncs_;
        syncs_ = 0;
        return n;
    }

    // The power goes at the start of the nth write from now (1 for the next).
    void CutPowerAtWrite(int n) { cutAt_ = n; }

    struct File;

private:
    // What a write or truncation replaced, until the file is next synced.
    struct Undo {
        File* file;
        sqlite3_int64 sizeBefore;
        sqlite3_int64 offset;
        std::string bytes;
    };
    void Remember(File* f, sqlite3_int64 offset, sqlite3_int64 length);
    [[noreturn]] void CutPower();

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int LastError(sqlite3_vfs* vfs, int size, char* text);
    static int Close(sqlite3_file* f);
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset);
    static int Truncate(sqlite3_file* f, sqlite3_int64 size);
    static int Sync(sqlite3_file* f, int flags);
    static int FileControl(sqlite3_file* f, int op, void* arg);
    int Fail(int code);

    static FaultyDisk* active_;
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    int failing_ = 0;
    int lastError_ = 0;
    int cutAt_ = 0;
    std::vector<Undo> unsynced_;
    int syncs_ = 0;
};

}  // namespace rm::testing
