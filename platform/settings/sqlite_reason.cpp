/*
 * Turns a SQLite result code or an errno into a short phrase. PlainReason goes from the most
 * telling source to the least: the system error, the extended code, the primary code, then
 * SQLite's own message. Call it before anything else uses the connection, because the system error
 * and the message are those of its latest failure.
 */
#include "platform/settings/sqlite_reason.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace rm {

namespace {

// An empty result means there are no plain words for this error, 0 included; callers test for it
// and fall back.
std::string FromSystem(int err) {
    switch (err) {
        case EROFS:
            return "the disk it is on is read-only";
        case EACCES:
        case EPERM:
            return "it is read-only (the game is not allowed to write there)";
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EIO:
            return "the disk reported a read or write error";
        default:
            return {};
    }
}

// SQLite keeps the system error only for some failures: one met while
// committing stays with the file that met it, the journal or the database.
int SystemError(sqlite3* db) {
    if (!db) return 0;
    if (int err = sqlite3_system_errno(db)) return err;
    int err = 0;
    sqlite3_file* journal = nullptr;
    // Asking by the name "main" reaches only the database file, so the journal is queried through
    // its own method table, which is null while that file is not open. A journal error of 0 moves
    // on to the database file.
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK && journal &&
        journal->pMethods && journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &err) == SQLITE_OK &&
        err) {
        return err;
    }
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &err) == SQLITE_OK) return err;
    return 0;
}

}  // namespace

std::string PlainSystemReason(int err) {
    std::string why = FromSystem(err);
    return why.empty() ? std::strerror(err) : why;
}

std::string PlainReason(sqlite3* db, int code) {
    // The low byte of an extended code is its primary code: SQLITE_READONLY_DBMOVED is 1032, and
    // 1032 & 0xff gives 8, SQLITE_READONLY.
    const int primary = code & 0xff;
    const int err = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY ||
                            primary == SQLITE_FULL
                        ? SystemError(db)
                        : 0;
    // Read-only and full disks show up under several SQLite codes; the
    // system error is the one that knows.
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) {
        if (std::string why = FromSystem(err); !why.empty()) return why;
    }
    // Compares the whole code, so these cases match only when the caller passes an extended one.
    // It must stay ahead of the switch on primary, which would call a moved file merely read-only.
    switch (code) {
        case SQLITE_READONLY_DBMOVED:
            return "the file was moved or deleted while the game was running";
        case SQLITE_READONLY_DIRECTORY:
            return "the folder it is in is read-only";
        case SQLITE_READONLY_CANTINIT:
        case SQLITE_IOERR_SHMOPEN:
        case SQLITE_IOERR_SHMSIZE:
        case SQLITE_IOERR_SHMMAP:
            return "it is read-only (its settings.db-shm file cannot be written)";
        default:
            break;
    }
    switch (primary) {
        case SQLITE_READONLY:
            return "it is read-only";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using it";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "the file is damaged";
        case SQLITE_NOMEM:
            return "the game ran out of memory";
        case SQLITE_TOOBIG:
            return "a value is too large to store";
        case SQLITE_CONSTRAINT:
            return std::string("it refused a value (") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + ")";
        default:
            break;
    }
    // Without a connection only the code's general text is available.
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // A nonzero err here is one FromSystem had no words for, so the system's own are appended.
    if (err != 0 && primary == SQLITE_IOERR) why += std::string(": ") + std::strerror(err);
    return why;
}

}  // namespace rm
