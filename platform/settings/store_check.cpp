#include "platform/settings/store_check.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/core/printable.h"
#include "platform/settings/row_seal.h"
#include "platform/settings/sqlite_reason.h"
#include "platform/settings/sqlite_settings_sql.h"

namespace rm {

using namespace settings_sql;

namespace {

// A settings file is a few pages; anything past this is not one the game made.
constexpr long kLargestFileAlone = 64L << 20;

// What the game's tables look like to sqlite_master in each version it
// knows, made once.
const std::vector<std::string>& FreshDefinition(int version) {
    static const std::array<std::vector<std::string>, kVersion + 1> byVersion = [] {
        std::array<std::vector<std::string>, kVersion + 1> out;
        const char* made[2][2] = {{kCreateUnsealed, nullptr}, {kCreate, kCreateIdentity}};
        for (int v = 0; v < 2; ++v) {
            sqlite3* db = nullptr;
            bool ok = sqlite3_open_v2(kMemoryPath, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK;
            for (const char* sql : made[v]) {
                if (ok && sql) ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
            }
            if (ok) Rows(db, kDefinition, out[v]);
            sqlite3_close(db);
        }
        return out;
    }();
    return byVersion[version];
}

StoreCheck Fail(Failure f, std::string reason) {
    StoreCheck out;
    out.failure = f;
    out.reason = std::move(reason);
    return out;
}

StoreCheck SqlFail(sqlite3* db, const char* doing) {
    const int code = sqlite3_extended_errcode(db);
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
        return Fail(Failure::Location, "another copy of the game is using it");
    }
    return Fail(Classify(code), std::string(doing) + ": " + PlainReason(db, code));
}

// Every row against its seal; on the first that fails, which key it was.
StoreCheck CheckSeals(sqlite3* db, std::int64_t id) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, kAllRows, -1, &stmt, nullptr) != SQLITE_OK) return SqlFail(db, "reading the settings");
    StoreCheck out;
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
        const std::string_view key(keyBytes ? keyBytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const std::string_view type(typeText ? typeText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
        const std::int64_t expected = row_seal::Seal(id, key, type, row_seal::FromColumn(sqlite3_column_value(stmt, 2)));
        if (sqlite3_column_type(stmt, 3) != SQLITE_INTEGER || sqlite3_column_int64(stmt, 3) != expected) {
            out = Fail(Failure::Damaged, "the saved value of " + Quoted(key) + " is damaged");
            break;
        }
    }
    if (out.failure == Failure::None && step != SQLITE_DONE) out = SqlFail(db, "reading the settings");
    sqlite3_finalize(stmt);
    return out;
}

StoreCheck CheckIdentity(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, kReadIdentity, -1, &stmt, nullptr) != SQLITE_OK) return SqlFail(db, "reading its id");
    StoreCheck out;
    int rows = 0;
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++rows;
        const std::int64_t id = sqlite3_column_int64(stmt, 0);
        if (sqlite3_column_type(stmt, 0) == SQLITE_INTEGER && sqlite3_column_type(stmt, 1) == SQLITE_INTEGER &&
            sqlite3_column_int64(stmt, 1) == row_seal::SealOfId(id)) {
            out.id = id;
        }
    }
    if (step != SQLITE_DONE) out = SqlFail(db, "reading its id");
    else if (rows != 1 || !out.id) out = Fail(Failure::Damaged, "its store id is damaged");
    sqlite3_finalize(stmt);
    return out;
}

}  // namespace

Failure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
            return Failure::Damaged;
        default:
            return Failure::Location;
    }
}

bool Rows(sqlite3* db, const char* sql, std::vector<std::string>& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const unsigned char* text = sqlite3_column_text(stmt, c);
            if (c) row += '\t';
            row += text ? reinterpret_cast<const char*>(text) : "";
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return step == SQLITE_DONE;
}

StoreCheck CheckStore(sqlite3* db) {
    // The version comes first: a later game may lay its file out in ways
    // this one would take for damage.
    std::vector<std::string> version;
    if (!Rows(db, "PRAGMA user_version", version) || version.size() != 1) return SqlFail(db, "checking the file");
    const long found = std::strtol(version.front().c_str(), nullptr, 10);
    if (found > kVersion) {
        StoreCheck out = Fail(Failure::Newer, "the saved progress was made by a newer version of the game");
        out.version = static_cast<int>(found);
        return out;
    }
    if (found < 0) return Fail(Failure::Damaged, "its version number is damaged");

    // The full check, not the quick one: only the full one finds an index
    // whose keys are out of order, which makes writes land in the wrong
    // place or fail long after the damage was done.
    {
        std::vector<std::string> report;
        if (!Rows(db, "PRAGMA integrity_check(1)", report)) return SqlFail(db, "checking the file");
        if (report.empty() || report.front() != "ok") {
            return Fail(Failure::Damaged,
                        "it failed its integrity check: " + (report.empty() ? "no answer" : report.front()));
        }
    }

    // Tables from something else, or altered since the game made them (a
    // column, a constraint or a trigger more or less), are found before
    // anything is written, so the file set aside is exactly the one the
    // player had.
    std::vector<std::string> tables;
    if (!Rows(db, kDefinition, tables)) return SqlFail(db, "reading the file's tables");
    StoreCheck out;
    out.version = static_cast<int>(found);
    if (tables.empty() && found == 0) {
        out.empty = true;
        return out;
    }
    if (tables != FreshDefinition(out.version)) {
        return Fail(Failure::Damaged, "its settings table is not the one the game made");
    }
    if (out.version == 0) return out;  // from before rows were sealed: trusted this once

    StoreCheck identity = CheckIdentity(db);
    if (identity.failure != Failure::None) return identity;
    StoreCheck seals = CheckSeals(db, *identity.id);
    if (seals.failure != Failure::None) return seals;
    out.id = identity.id;
    return out;
}

Connection::~Connection() { sqlite3_close(db_); }

Connection& Connection::operator=(Connection&& o) noexcept {
    if (this != &o) {
        sqlite3_close(db_);
        db_ = o.db_;
        o.db_ = nullptr;
    }
    return *this;
}

Connection OpenFileAlone(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size <= 0 || size > kLargestFileAlone || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return {};
    }
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
    const bool read = bytes && std::fread(bytes, 1, static_cast<std::size_t>(size), f) == static_cast<std::size_t>(size);
    std::fclose(f);
    if (!read) {
        sqlite3_free(bytes);
        return {};
    }
    // The header marks a journaled file; in memory there is no journal to
    // look for, so it is read as a plain one.
    if (size > 19 && bytes[18] == 2 && bytes[19] == 2) bytes[18] = bytes[19] = 1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(kMemoryPath, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        sqlite3_free(bytes);
        return {};
    }
    Connection out(db);
    if (sqlite3_deserialize(db, "main", bytes, size, size, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK) {
        return {};  // the bytes were freed by SQLite
    }
    sqlite3_extended_result_codes(db, 1);
    return out;
}

std::int64_t NewStoreId() {
    std::random_device rd;
    const std::uint64_t id = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    return static_cast<std::int64_t>(id);
}

}  // namespace rm
