/*
 * Hashes a saved row into 64 bits and reads a SQLite column into the form that hash takes. Seal
 * feeds the store id, key, type, kind and payload through one Fnv in that order, so a row matches
 * its seal only when described the same way again. Order and widths are part of what is stored:
 * changing either makes existing seals mismatch.
 */
#include "platform/settings/row_seal.h"

#include <sqlite3.h>

#include <cstring>

namespace rm::row_seal {

namespace {

// FNV-1a: each byte goes through a step that is one-to-one on the running
// hash, so changing any single byte of the input always changes the result.
class Fnv {
public:
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
    }
    void Number(std::uint64_t v) {
        unsigned char b[8];
        // Low byte first by shifting, so machines of either byte order agree: 258 goes in as 2, 1,
        // then six zeros.
        for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
        Bytes(b, sizeof b);
    }
    // Length first, so the end of one field never passes for the start of the next.
    void Text(std::string_view s) {
        Number(s.size());
        Bytes(s.data(), s.size());
    }
    std::int64_t Result() const { return static_cast<std::int64_t>(h_); }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::int64_t Seal(std::int64_t storeId, std::string_view key, std::string_view type, const Value& value) {
    Fnv f;
    f.Number(static_cast<std::uint64_t>(storeId));
    f.Text(key);
    f.Text(type);
    // Without the kind, integer 0 and real 0.0 would seal alike under the same type, as both
    // payloads are eight zero bytes.
    const unsigned char kind = value.kind;
    f.Bytes(&kind, 1);
    switch (value.kind) {
        case Value::Integer:
            f.Number(static_cast<std::uint64_t>(value.integer));
            break;
        case Value::Real: {
            std::uint64_t bits;
            // The bits are hashed, not the number, so 0.0 and -0.0 seal differently though they
            // compare equal.
            std::memcpy(&bits, &value.real, sizeof bits);
            f.Number(bits);
            break;
        }
        case Value::Text:
        case Value::Blob:
            f.Text(value.bytes);
            break;
        case Value::Null:
            break;
    }
    return f.Result();
}

std::int64_t SealOfId(std::int64_t storeId) {
    Fnv f;
    f.Text("store id");
    f.Number(static_cast<std::uint64_t>(storeId));
    return f.Result();
}

// For text and blobs the result borrows SQLite's memory, so use it before v is changed or
// released.
Value FromColumn(sqlite3_value* v) {
    Value out;
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            out.kind = Value::Integer;
            out.integer = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            out.kind = Value::Real;
            out.real = sqlite3_value_double(v);
            break;
        case SQLITE_TEXT: {
            out.kind = Value::Text;
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
            // The length is asked for after the text, since fetching the text may convert it to
            // UTF-8 and change its size.
            out.bytes = std::string_view(t ? t : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
            break;
        }
        case SQLITE_BLOB: {
            out.kind = Value::Blob;
            const auto* b = static_cast<const char*>(sqlite3_value_blob(v));
            out.bytes = std::string_view(b ? b : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
            break;
        }
        default:
            out.kind = Value::Null;
    }
    return out;
}

}  // namespace rm::row_seal
