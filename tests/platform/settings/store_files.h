/*
 * Gives the settings-store tests a scratch folder and ways to reach a store's files without going
 * through the store class. Bytes are read and written whole, so a test can copy a database and its
 * journal while they are open and put them back after the close. SQL runs on a handle the test
 * already holds, or on a connection opened and closed for that one call. A failed statement is a
 * fatal gtest failure, which ends only the helper it happens in, so a caller that must stop has to
 * check for it.
 */
#pragma once
// Files for settings-store tests: a temporary data directory, raw bytes in
// and out, SQL run on a store behind the game's back, and the damaged
// stores kept aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/settings/row_seal.h"

namespace rm::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rm-settings-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer. The
        // result points into pattern and is copied to path_ before pattern goes away.
        char* made = mkdtemp(pattern.data());
        if (!made) throw std::runtime_error("mkdtemp failed");
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the whole test program.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, perhaps while the other object still uses
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files beside settings.db whose names mark a damaged store that was kept.
inline std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // rfind from position 0 is a prefix test. A journal kept beside its store carries the same
        // prefix, so "-wal" names are skipped and a kept pair counts once.
        if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
            out.push_back(entry.path());
        }
    }
    return out;
}

inline void RunSql(sqlite3* db, const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // Copied before the free below, since the text belongs to SQLite; err stays null on success.
    std::string message = err ? err : "";
    sqlite3_free(err);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

inline void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    RunSql(db, sql);
    sqlite3_close(db);
}

// The first row of a one-column answer, as text.
inline std::string QueryText(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// Seals every row of a store again, as a tool that knows the seal would
// after editing it by hand.
inline void SealAgain(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::int64_t id = std::stoll(QueryText(file, "SELECT id FROM identity"));
    auto seal = [](sqlite3_context* ctx, int, sqlite3_value** args) {
        const auto id = *static_cast<const std::int64_t*>(sqlite3_user_data(ctx));
        auto text = [](sqlite3_value* v) {
            const auto* b = static_cast<const char*>(sqlite3_value_blob(v));
            return std::string_view(b ? b : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
        };
        sqlite3_result_int64(ctx, rm::row_seal::Seal(id, text(args[0]), text(args[1]), rm::row_seal::FromColumn(args[2])));
    };
    // SQLite keeps the address of id, not its value, so id has to live until the last call of
    // seal.
    sqlite3_create_function(db, "seal", 3, SQLITE_UTF8, const_cast<std::int64_t*>(&id), seal, nullptr, nullptr);
    RunSql(db, "UPDATE settings SET sum = seal(key, type, value)");
    sqlite3_close(db);
}

}  // namespace rm::testing
