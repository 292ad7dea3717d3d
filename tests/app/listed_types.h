#pragma once
// The --list-types line of each registered type, by name, as scene authors
// and script writers see it.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace rm::test {

std::map<std::string, nlohmann::json> ListedTypes();

}  // namespace rm::test
