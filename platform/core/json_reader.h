#pragma once
// Reads the game's JSON files (scenes, the scene list, the web-address config)
// into documents. Every problem -- a syntax error, a number no double can hold,
// nesting deeper than the game reads -- comes back as a JSON pointer and what
// was expected there, never as an exception. The reader keeps its own stack,
// so a file's nesting never becomes recursion.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/file_reader.h"

namespace rm {

// Deep enough for any hand-written or exported scene (an object and its list of
// children take two levels), shallow enough that copying or printing a
// document never strains the stack.
constexpr int kMaxJsonDepth = 256;

struct JsonProblem {
    std::string pointer;   // where, as a JSON pointer ("" for the whole document)
    std::string expected;  // what should have been there
};

bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonProblem& problem, int maxDepth = kMaxJsonDepth);

// ParseJsonText over a whole file; a file that cannot be read (missing, not a
// regular file, larger than maxBytes) is a problem at "".
bool ReadJsonFile(const std::string& path, nlohmann::json& out, JsonProblem& problem,
                  std::size_t maxBytes = kMaxSceneFileBytes, int maxDepth = kMaxJsonDepth);

// A document read for building from, not for editing: every value, key and
// string of a file lives in a few large blocks the document frees together,
// and an object's members sit in one sorted run (the last of a repeated key
// wins, as in a JSON object), so finding a key is a binary search and reading
// a file costs a handful of allocations rather than several per value.
struct JsonMember;

class JsonNode {
public:
    enum class Type : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_boolean() const { return type_ == Type::Boolean; }
    bool is_number() const { return type_ == Type::Integer || type_ == Type::Unsigned || type_ == Type::Float; }
    bool is_string() const { return type_ == Type::String; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_object() const { return type_ == Type::Object; }

    bool boolean() const { return b_; }
    std::string_view str() const { return {s_, size_}; }
    // A number as a double, whatever its kind; the integers as read.
    double number() const;
    std::int64_t integer() const { return i_; }
    std::uint64_t unsigned_integer() const { return u_; }
    // Elements of a list, or members of an object; 0 otherwise.
    std::size_t size() const { return size_; }
    const JsonNode& operator[](std::size_t i) const { return elems_[i]; }
    const JsonNode* begin() const { return is_array() ? elems_ : nullptr; }
    const JsonNode* end() const { return is_array() ? elems_ + size_ : nullptr; }
    // An object's members in key order; empty for anything else.
    const JsonMember* members() const { return is_object() ? members_ : nullptr; }
    const JsonMember* members_end() const;
    // The member's value, or null when absent or not an object.
    const JsonNode* find(std::string_view key) const;

    // The value as the library's JSON, for code that reads that.
    nlohmann::json ToJson() const;
    // The same into out, reusing the room out already has where the shape
    // matches: a field read into the same value each time costs nothing new.
    void AssignTo(nlohmann::json& out) const;

private:
    friend class JsonDocBuilder;
    Type type_ = Type::Null;
    bool b_ = false;
    std::uint32_t size_ = 0;
    union {
        std::int64_t i_ = 0;
        std::uint64_t u_;
        double d_;
        const char* s_;
        const JsonNode* elems_;
        const JsonMember* members_;
    };
};

struct JsonMember {
    std::string_view key;
    JsonNode value;
};

class JsonDocument {
public:
    const JsonNode& root() const { return root_; }
    // Room in the document's blocks, for its builder.
    void* Allocate(std::size_t bytes);
    void Clear();

private:
    friend class JsonDocBuilder;
    JsonNode root_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t left_ = 0;
};

// As ParseJsonText, into a document; the problems are the same, word for word.
bool ParseJsonDocument(std::string_view text, JsonDocument& out, JsonProblem& problem, int maxDepth = kMaxJsonDepth);
bool ReadJsonDocument(const std::string& path, JsonDocument& out, JsonProblem& problem,
                      std::size_t maxBytes = kMaxSceneFileBytes, int maxDepth = kMaxJsonDepth);

// One reference token of a JSON pointer, with "~" and "/" escaped.
std::string PointerToken(std::string_view key);

}  // namespace rm
