#pragma once
// A disk that fails on demand: a SQLite file system, made the default while
// it lives, that passes everything to the real one and counts syncs, until
// told to fail. Writes and syncs then fail as a read-only or full disk makes
// them fail, leaving the system error the real disk would leave.
#include <sqlite3.h>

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

    struct File;

private:
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int LastError(sqlite3_vfs* vfs, int size, char* text);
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
    int syncs_ = 0;
};

}  // namespace rm::testing
