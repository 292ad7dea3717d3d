#pragma once
// Reads the game's JSON files (scenes, the scene list, the web-address config)
// into documents. Every problem -- a syntax error, a number no double can hold,
// nesting deeper than the game reads -- comes back as a JSON pointer and what
// was expected there, never as an exception. The reader keeps its own stack,
// so a file's nesting never becomes recursion.
#include <string>
#include <string_view>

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

// One reference token of a JSON pointer, with "~" and "/" escaped.
std::string PointerToken(std::string_view key);

}  // namespace rm
