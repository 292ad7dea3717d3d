#pragma once
// A seal on every saved row: a hash of the store's own id, the key, the type
// and the value, written with the row in the same transaction. SQLite keeps
// no checksums of its own, so a flipped bit in a value would otherwise read
// back as another value (a level locked again) without a word; and a row
// sealed by another store (a journal that belongs elsewhere) fails the seal.
#include <cstdint>
#include <string_view>

struct sqlite3_value;

namespace rm::row_seal {

// What a value is, as far as the seal sees it: the SQLite storage class and
// its bytes. The game writes only the first three.
struct Value {
    enum Kind : unsigned char { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 } kind = Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view bytes;
};

std::int64_t Seal(std::int64_t storeId, std::string_view key, std::string_view type, const Value& value);
// The seal of the store id itself, so a damaged id is told apart from
// damaged rows.
std::int64_t SealOfId(std::int64_t storeId);

// The value as SQLite hands it back from a column.
Value FromColumn(sqlite3_value* v);

}  // namespace rm::row_seal
