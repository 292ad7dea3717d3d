/*
 * Runs the program in the test's own process with --list-types and turns the lines it prints into
 * a map from type name to JSON object.
 */
#include "tests/app/listed_types.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/app.h"

namespace rm::test {

std::map<std::string, nlohmann::json> ListedTypes() {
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
        // A name printed twice keeps its last line; one without a "type" goes under the empty
        // name.
        types[j.value("type", "")] = j;
    }
    return types;
}

}  // namespace rm::test
