#pragma once
// What --list-types prints: one JSON line per registered type, by name.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"

namespace rm::test {

inline std::map<std::string, nlohmann::json> ListedTypes() {
    std::vector<std::string> args = {"ride-missions", "--list-types"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    const int code = RunApp(static_cast<int>(argv.size()), argv.data());
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    std::map<std::string, nlohmann::json> types;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        auto j = nlohmann::json::parse(line);
        types[j.value("type", "")] = j;
    }
    return types;
}

// Whether the listed line names every one of the words in double quotes.
inline void ExpectListed(const nlohmann::json& type, const std::vector<std::string>& names) {
    const std::string line = type.dump();
    for (const std::string& n : names) EXPECT_NE(line.find("\"" + n + "\""), std::string::npos) << n;
}

}  // namespace rm::test
