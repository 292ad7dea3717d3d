/*
 * Wraps SQLite's default file system so tests can make writes fail or simulate a power cut. Each
 * opened file pairs a record of ours with the real one, and calls pass through to the real methods
 * unless a fault is set. Before each write or truncate the old contents are saved in an undo list,
 * and a successful sync drops that file's entries. A power cut plays the remaining entries
 * backwards and ends the process. The callbacks find their settings through one static pointer, so
 * one FaultyDisk can be in use at a time.
 */
#include "tests/platform/settings/faulty_disk.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace rm::testing {

// Our file record comes first, the real file's record right after it.
struct FaultyDisk::File {
    // Must stay first: SQLite only knows a sqlite3_file pointer, which Of() casts back to this
    // type.
    sqlite3_file base;
    const sqlite3_io_methods* real;

    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + kInnerOffset); }
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    // Rounds the header size up to a multiple of 16 so the real record behind it is aligned. With
    // 8-byte pointers, (8 + 8 + 15) / 16 * 16 = 16.
    static constexpr std::size_t kInnerOffset = (sizeof(sqlite3_file) + sizeof(void*) + 15) / 16 * 16;
};

FaultyDisk* FaultyDisk::active_ = nullptr;

namespace {

// Real methods must get the inner record, never ours, since they read their own fields behind its
// start.
sqlite3_file* In(sqlite3_file* f) { return reinterpret_cast<FaultyDisk::File*>(f)->inner(); }
const sqlite3_io_methods* Real(sqlite3_file* f) { return reinterpret_cast<FaultyDisk::File*>(f)->real; }

int Read(sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return Real(f)->xRead(In(f), d, n, o); }
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->xFileSize(In(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->xLock(In(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->xUnlock(In(f), l); }
int CheckReservedLock(sqlite3_file* f, int* r) { return Real(f)->xCheckReservedLock(In(f), r); }
int SectorSize(sqlite3_file* f) { return Real(f)->xSectorSize(In(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->xDeviceCharacteristics(In(f)); }
int ShmMap(sqlite3_file* f, int p, int s, int e, void volatile** m) { return Real(f)->xShmMap(In(f), p, s, e, m); }
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->xShmLock(In(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { Real(f)->xShmBarrier(In(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->xShmUnmap(In(f), d); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->xFetch(In(f), o, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->xUnfetch(In(f), o, p); }

}  // namespace

// Like the real disk, a file remembers the system error of its last failure.
int FaultyDisk::FileControl(sqlite3_file* f, int op, void* arg) {
    // Answers with the injected error once there has been one; before that the question goes to
    // the real file.
    if (op == SQLITE_FCNTL_LAST_ERRNO && active_ && active_->lastError_) {
        *static_cast<int*>(arg) = active_->lastError_;
        return SQLITE_OK;
    }
    return Real(f)->xFileControl(In(f), op, arg);
}

int FaultyDisk::Fail(int code) {
    // failing_ holds the system error, while code is the SQLite result the caller sees. The error
    // is kept for a later FileControl query.
    lastError_ = failing_;
    return code;
}

// A file closed unsynced keeps what it wrote: it cannot be reached to undo.
int FaultyDisk::Close(sqlite3_file* f) {
    if (active_) {
        auto& u = active_->unsynced_;
        // Undo entries point at the file record, which SQLite may free after the close, so they
        // must go now or CutPower would follow dead pointers.
        u.erase(std::remove_if(u.begin(), u.end(), [f](const Undo& x) { return x.file == File::Of(f); }), u.end());
    }
    return Real(f)->xClose(In(f));
}

// Must run before the change, while the old bytes are still there. Only the part inside the file
// is saved: with size 100, offset 80 and length 50, that is min(130, 100) - 80 = 20 bytes. A pure
// append saves none, and its undo is just the old size.
void FaultyDisk::Remember(File* f, sqlite3_int64 offset, sqlite3_int64 length) {
    sqlite3_int64 size = 0;
    f->real->xFileSize(f->inner(), &size);
    Undo u{f, size, offset, {}};
    const sqlite3_int64 kept = std::max<sqlite3_int64>(0, std::min(offset + length, size) - offset);
    u.bytes.resize(static_cast<std::size_t>(kept));
    if (kept > 0) f->real->xRead(f->inner(), u.bytes.data(), static_cast<int>(kept), offset);
    unsynced_.push_back(std::move(u));
}

void FaultyDisk::CutPower() {
    // Newest first, because each entry describes the file as it was just before its own change;
    // overlapping writes would otherwise restore the wrong bytes.
    for (auto it = unsynced_.rbegin(); it != unsynced_.rend(); ++it) {
        if (!it->bytes.empty()) {
            it->file->real->xWrite(it->file->inner(), it->bytes.data(), static_cast<int>(it->bytes.size()), it->offset);
        }
        // Comes after the write-back, cutting off what an append added. For an undone truncate,
        // the write-back has already regrown the file to this size.
        it->file->real->xTruncate(it->file->inner(), it->sizeBefore);
    }
    // Ends the process without destructors or exit handlers, so SQLite gets no chance to tidy up
    // or write more.
    _exit(0);
}

int FaultyDisk::Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (!active_) return Real(f)->xWrite(In(f), data, amount, offset);
    // Counts down on each write, and 0 means off. With cutAt_ at 3, two writes proceed and the
    // power goes before the third touches the file.
    if (active_->cutAt_ > 0 && --active_->cutAt_ == 0) active_->CutPower();
    if (active_->failing_) return active_->Fail(active_->failing_ == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE);
    active_->Remember(File::Of(f), offset, amount);
    return Real(f)->xWrite(In(f), data, amount, offset);
}

int FaultyDisk::Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (!active_) return Real(f)->xTruncate(In(f), size);
    if (active_->failing_) return active_->Fail(SQLITE_IOERR_TRUNCATE);
    sqlite3_int64 before = 0;
    Real(f)->xFileSize(In(f), &before);
    // Saves the tail about to be lost: cutting 100 bytes to 60 keeps 40 from offset 60. If the
    // file grows instead, the length is negative and nothing is saved.
    active_->Remember(File::Of(f), size, before - size);
    return Real(f)->xTruncate(In(f), size);
}

int FaultyDisk::Sync(sqlite3_file* f, int flags) {
    if (!active_) return Real(f)->xSync(In(f), flags);
    if (active_->failing_) return active_->Fail(SQLITE_IOERR_FSYNC);
    // Entries are dropped only after the real sync succeeds, and only for this file; changes to
    // other files can still be lost.
    const int rc = Real(f)->xSync(In(f), flags);
    if (rc == SQLITE_OK) {
        ++active_->syncs_;
        auto& u = active_->unsynced_;
        u.erase(std::remove_if(u.begin(), u.end(), [f](const Undo& x) { return x.file == File::Of(f); }), u.end());
    }
    return rc;
}

int FaultyDisk::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    (void)vfs;
    FaultyDisk* self = active_;
    // Static because every open file keeps a pointer to this table. The leading 3 is the interface
    // version, which covers the shared-memory and fetch methods.
    static const sqlite3_io_methods methods = {
        3,         &FaultyDisk::Close,      Read,     &FaultyDisk::Write, &FaultyDisk::Truncate, &FaultyDisk::Sync, FileSize,
        Lock,      Unlock,     CheckReservedLock,  &FaultyDisk::FileControl,         SectorSize,         DeviceCharacteristics,
        ShmMap,    ShmLock,    ShmBarrier,         ShmUnmap,            Fetch,              Unfetch,
    };
    File* ours = File::Of(file);
    // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
    // inner file is usable.
    ours->base.pMethods = nullptr;
    const int rc = self->real_->xOpen(self->real_, name, ours->inner(), flags, outFlags);
    if (rc != SQLITE_OK || !ours->inner()->pMethods) return rc;
    ours->real = ours->inner()->pMethods;
    ours->base.pMethods = &methods;
    return rc;
}

int FaultyDisk::LastError(sqlite3_vfs*, int size, char* text) {
    FaultyDisk* self = active_;
    // While a fault is set, its error is reported in place of the real system's.
    if (self->failing_) return self->failing_;
    return self->real_->xGetLastError ? self->real_->xGetLastError(self->real_, size, text) : 0;
}

FaultyDisk::FaultyDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    // Copies the real record so that methods not replaced below, such as deleting files, keep
    // working unchanged.
    vfs_ = *real_;
    vfs_.zName = "faulty-disk";
    vfs_.pNext = nullptr;
    // The real file system's own methods are still called with this
    // record, so they must find their own data in it.
    vfs_.pAppData = real_->pAppData;
    // SQLite allocates this many bytes per file, so it must hold our header and the real record
    // after it.
    vfs_.szOsFile = static_cast<int>(File::kInnerOffset) + real_->szOsFile;
    vfs_.xOpen = &FaultyDisk::Open;
    vfs_.xGetLastError = &FaultyDisk::LastError;
    active_ = this;
    // The 1 makes this the default, so databases opened without naming a file system use it.
    sqlite3_vfs_register(&vfs_, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    // Makes the real file system the default again before active_ is cleared, since Open relies on
    // active_ being set.
    sqlite3_vfs_register(real_, 1);
    active_ = nullptr;
}

}  // namespace rm::testing
