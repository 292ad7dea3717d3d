/*
 * Builds the settings tables in a database that is already open, or in a new file that is then
 * moved to its final name. Both transactional paths write the store's id row and version number
 * together with the tables, so a failure part way leaves neither. A fresh file goes through the
 * same table-making path as an empty database, under a temporary name in the target folder.
 */
#include "platform/settings/store_layout.h"

#include <random>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/settings/row_seal.h"
#include "platform/settings/settings_files.h"
#include "platform/settings/sqlite_reason.h"
#include "platform/settings/sqlite_settings_sql.h"
#include "platform/settings/store_check.h"

namespace fs = std::filesystem;

namespace rm {

using namespace settings_sql;

namespace {

bool Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

// Gives a store its id and its version, inside the caller's transaction.
bool WriteIdentity(sqlite3* db, std::int64_t id) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, kWriteIdentity, -1, &stmt, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_int64(stmt, 1, id);
    sqlite3_bind_int64(stmt, 2, row_seal::SealOfId(id));
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok && Exec(db, "PRAGMA user_version = " + std::to_string(kVersion));
}

}  // namespace

bool MakeTables(sqlite3* db, std::int64_t id) {
    if (!Exec(db, "BEGIN IMMEDIATE")) return false;
    // The database must hold no id yet: a second identity row would make CheckIdentity report
    // damage.
    if (Exec(db, kCreate) && Exec(db, kCreateIdentity) && WriteIdentity(db, id) && Exec(db, "COMMIT")) return true;
    Exec(db, "ROLLBACK");
    return false;
}

bool SealOldStore(sqlite3* db, std::int64_t id) {
    if (!Exec(db, "BEGIN IMMEDIATE")) return false;
    // The column must exist before kSealRow is prepared below, since that statement names it.
    bool ok = Exec(db, kAddSeal) && Exec(db, kCreateIdentity) && WriteIdentity(db, id);
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* seal = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &read, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, kSealRow, -1, &seal, nullptr) == SQLITE_OK;
    // Sealed after reading all rows: the update would otherwise move under the read.
    std::vector<std::pair<std::string, std::int64_t>> sums;
    int step = SQLITE_DONE;
    while (ok && (step = sqlite3_step(read)) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(read, 0));
        // The key is copied because it outlives this row; the type is only viewed, as SQLite's
        // buffer lasts until the next step.
        std::string k(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(read, 0)));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
        const std::string_view t(type ? type : "", static_cast<std::size_t>(sqlite3_column_bytes(read, 1)));
        const std::int64_t sum = row_seal::Seal(id, k, t, row_seal::FromColumn(sqlite3_column_value(read, 2)));
        sums.emplace_back(std::move(k), sum);
    }
    ok = ok && step == SQLITE_DONE;
    for (const auto& [key, sum] : sums) {
        if (!ok) break;
        // SQLITE_STATIC makes no copy, which holds because sums stays unchanged until the
        // statement is finalized.
        sqlite3_bind_text64(seal, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int64(seal, 2, sum);
        ok = sqlite3_step(seal) == SQLITE_DONE;
        sqlite3_reset(seal);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(seal);
    if (ok && Exec(db, "COMMIT")) return true;
    Exec(db, "ROLLBACK");
    return false;
}

std::string CreateFresh(const fs::path& file) {
    std::random_device rd;
    const fs::path made = file.parent_path() / (".settings-new-" + std::to_string(rd()) + ".db");
    auto cleanUp = [&] {
        std::error_code ec;
        for (const char* s : {"", "-journal", "-wal", "-shm"}) fs::remove(made.string() + s, ec);
    };
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(made.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                             nullptr);
    Connection db(raw);
    std::string why;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(raw, 1);
        // WAL comes last because the journal mode cannot be switched to it inside MakeTables'
        // transaction.
        if (!Exec(raw, "PRAGMA synchronous = FULL") || !MakeTables(raw, NewStoreId()) ||
            !Exec(raw, "PRAGMA journal_mode = WAL")) {
            rc = sqlite3_extended_errcode(raw);
            // A successful ROLLBACK in MakeTables resets the last error to SQLITE_OK; without this
            // substitute the failed file would be put in place.
            if (rc == SQLITE_OK) rc = SQLITE_ERROR;
        }
    }
    if (rc != SQLITE_OK) why = PlainReason(raw, rc);
    // Closes the database before the move, but after PlainReason has used the connection.
    db = Connection();
    if (why.empty() && !PlaceIfAbsent(made, file, &why)) why = "it could not be put in place: " + why;
    cleanUp();
    return why;
}

}  // namespace rm
