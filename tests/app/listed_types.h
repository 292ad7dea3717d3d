#pragma once
// What --list-types prints: one JSON line per registered type, by name.
#include <gtest/gtest.h>

#include <algorithm>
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

// The names under "fields" (objects with a name) or "operations" (texts).
inline std::vector<std::string> ListedNames(const nlohmann::json& type, const char* key) {
    std::vector<std::string> out;
    if (!type.contains(key)) return out;
    for (const auto& e : type.at(key)) out.push_back(e.is_string() ? e.get<std::string>() : e.value("name", ""));
    return out;
}

// The listed behaviour of that name, or null (a failure) when it is missing.
inline const nlohmann::json* ListedBehaviour(const std::map<std::string, nlohmann::json>& types,
                                             const std::string& name) {
    auto it = types.find(name);
    if (it == types.end()) {
        ADD_FAILURE() << name << " is not listed";
        return nullptr;
    }
    EXPECT_EQ(it->second.value("kind", ""), "behaviour") << name;
    return &it->second;
}

// Every one of these fields and operations is listed (others may be too).
inline void ExpectListsAll(const nlohmann::json& type, const std::vector<std::string>& fields,
                           const std::vector<std::string>& ops) {
    const auto listedFields = ListedNames(type, "fields");
    const auto listedOps = ListedNames(type, "operations");
    for (const std::string& f : fields)
        EXPECT_NE(std::find(listedFields.begin(), listedFields.end(), f), listedFields.end()) << f;
    for (const std::string& o : ops) EXPECT_NE(std::find(listedOps.begin(), listedOps.end(), o), listedOps.end()) << o;
}

// A behaviour that must be listed, with at least these fields and operations.
struct ListedType {
    const char* type;
    std::vector<std::string> fields, ops;
};

inline void ExpectEachListed(const std::vector<ListedType>& expected) {
    const auto types = ListedTypes();
    for (const ListedType& t : expected) {
        SCOPED_TRACE(t.type);
        if (const nlohmann::json* type = ListedBehaviour(types, t.type)) ExpectListsAll(*type, t.fields, t.ops);
    }
}

}  // namespace rm::test
