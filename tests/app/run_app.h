#pragma once
// The whole program run in the test's own process with the given flags, its
// exit code and what it wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"

namespace rm {

struct RunResult {
    int code;
    std::string out, err;
};

inline RunResult RunArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "ride-missions");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunApp(static_cast<int>(argv.size()), argv.data());
    RunResult r{code, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
    return r;
}

}  // namespace rm
