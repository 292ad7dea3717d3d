/*
 * Walks the script's opening lines, skipping blanks and other comments, until a seed line settles
 * the result or the first command ends the search.
 */
#include "app/runner_seed.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/core/file_reader.h"
#include "platform/core/printable.h"

namespace rm {
namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<unsigned long long> SeedNamedByScript(const std::string& scriptPath, std::string& error) {
    // Only a script the runner would read: a pipe or a device is refused by
    // the runner's own check, which names it.
    std::string text;
    // The reason is dropped and error stays untouched, so the caller sees the same result as for a
    // script with no seed.
    if (!ReadWholeFile(scriptPath, kMaxScriptFileBytes, text).empty()) return std::nullopt;
    std::istringstream in(text);
    constexpr std::string_view kPrefix = "# seed:";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty()) continue;
        // The header ends at the first command.
        if (trimmed.front() != '#') return std::nullopt;
        // Matches only at position 0, so "#seed: 5" without the space is passed over as a plain
        // comment.
        if (trimmed.rfind(kPrefix, 0) != 0) continue;
        const std::string value(Trimmed(trimmed.substr(kPrefix.size())));
        // strtoull would accept a sign and turn "-1" into the largest value, so only digits reach
        // it.
        const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        errno = 0;
        char* end = nullptr;
        const unsigned long long seed = digits ? std::strtoull(value.c_str(), &end, 10) : 0;
        // end is still null when digits is false, so that test has to come first.
        if (!digits || errno == ERANGE || *end != '\0') {
            error = Printable(scriptPath) + ":" + std::to_string(number) +
                    ": expected \"# seed: N\" with N a whole number, got " + Quoted(value);
            return std::nullopt;
        }
        return seed;
    }
    return std::nullopt;
}

}  // namespace rm
