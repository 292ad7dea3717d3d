#pragma once
// A script that checks what a random draw gave (a bonus, a rider's power)
// fixes the draw itself with a line "# seed: N" among the comment lines it
// opens with. That seed wins over --seed: the script was written against it.
#include <optional>
#include <string>

namespace rm {

// The seed the script's opening comment lines fix, or nullopt when they fix
// none (or the file cannot be read: the runner says why when it opens it).
// A "# seed:" line without a whole number sets error, naming the file and
// line, and returns nullopt.
std::optional<unsigned long long> SeedNamedByScript(const std::string& scriptPath, std::string& error);

}  // namespace rm
