// The trace takes any outside text without throwing, and a trace file that
// stops taking lines is closed with one message while events go on.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/trace.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

TEST(TraceText, BytesThatAreNotUtf8BecomeReplacementCharactersInValuesKeysAndLists) {
    const fs::path file = fs::path(::testing::TempDir()) / ("trace-utf8-" + std::to_string(::getpid()) + ".jsonl");
    Trace t;
    ASSERT_TRUE(t.OpenFile(file.string()));
    // A folder name from the environment, an address from a flag, a cut-off
    // sequence, an overlong slash and a surrogate.
    EXPECT_NO_THROW(t.Event("saving", {{"file", "/data/x\x80y/settings.db"},
                                       {"list", {"ok", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80"}},
                                       {"k\xff", "Zo\xc3\xab"}}));
    EXPECT_NO_THROW(t.Event("browser", {{"address", "https://a.example/\x80"}}));
    const nlohmann::json& saving = t.events().at(0);
    EXPECT_EQ(saving["file"], "/data/x\xef\xbf\xbdy/settings.db");
    EXPECT_EQ(saving["list"], nlohmann::json({"ok", "\xef\xbf\xbd\xef\xbf\xbd", "\xef\xbf\xbd\xef\xbf\xbd",
                                              "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}));
    EXPECT_EQ(saving["k\xef\xbf\xbd"], "Zo\xc3\xab");   // good UTF-8 is kept as it is
    EXPECT_EQ(t.count("browser", "a.example"), 1);
    // Every line written reads back as JSON.
    std::ifstream in(file);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
        ++lines;
    }
    EXPECT_EQ(lines, 2);
    fs::remove(file);
}

// A write that fails ends the file with one message naming it and why; the
// game's events are still kept and nothing more is said.
TEST(TraceFile, AFullDiskOrAReaderThatWentAwayClosesTheTraceWithOneMessage) {
    // The game ignores SIGPIPE; so does this test while its pipe has no reader.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &before), 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ::close(fds[0]);
    const std::string pipePath = "/proc/self/fd/" + std::to_string(fds[1]);
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {{"/dev/full", "No space left on device"}, {pipePath, "Broken pipe"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Trace t;
        ASSERT_TRUE(t.OpenFile(c.path));
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) t.Event("setting", {{"key", "k" + std::to_string(i)}, {"value", i}});
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(t.writing());
        EXPECT_EQ(t.count("setting"), 3);
        const std::string message = "trace: cannot write to \"" + c.path + "\" (" + c.why + ")";
        EXPECT_NE(err.find(message), std::string::npos) << err;
        EXPECT_EQ(err.find("trace:", err.find(message) + 1), std::string::npos) << "said more than once: " << err;
    }
    ::close(fds[1]);
    sigaction(SIGPIPE, &before, nullptr);
}

}  // namespace
}  // namespace rm
