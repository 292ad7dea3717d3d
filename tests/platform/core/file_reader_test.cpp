// Files the game is pointed at are read only when they are regular files of a
// stated size; anything else is named for what it is, and never blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/file_reader.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

struct FileReader : ::testing::Test {
    fs::path dir = fs::path(::testing::TempDir()) / ("file-reader-" + std::to_string(::getpid()));
    FileReader() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FileReader() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

TEST_F(FileReader, ReadsRegularFilesUpToTheLimitAndNamesEverythingElse) {
    const std::string small = Write("small.txt", "load 0\nframes 1\n");
    const std::string exact = Write("exact.txt", std::string(100, 'x'));
    const std::string over = Write("over.txt", std::string(101, 'x'));
    const std::string empty = Write("empty.txt", "");
    // A huge file costs nothing to make: its size alone turns it away.
    const std::string sparse = (dir / "sparse.bin").string();
    std::ofstream(sparse).close();
    fs::resize_file(sparse, 1ull << 40);
    const std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string toZero = (dir / "zero.json").string();
    fs::create_symlink("/dev/zero", toZero);
    const std::string loop = (dir / "loop").string();
    fs::create_symlink(loop, loop);

    struct Case {
        std::string path;
        std::size_t limit;
        const char* problem;   // empty: read
        std::string content;
    };
    const Case cases[] = {
        {small, 100, "", "load 0\nframes 1\n"},
        {exact, 100, "", std::string(100, 'x')},
        {empty, 100, "", ""},
        {over, 100, "it is larger than 100 bytes", ""},
        {sparse, kMaxSceneFileBytes, "it is larger than 8 MB", ""},
        {(dir / "none.txt").string(), 100, "there is no such file", ""},
        {dir.string(), 100, "it is a folder, not a file", ""},
        {fifo, 100, "it is a named pipe (FIFO), not a regular file", ""},
        {"/dev/zero", kMaxScriptFileBytes, "it is a character device, not a regular file", ""},
        {toZero, kMaxScriptFileBytes, "it is a character device, not a regular file", ""},
        {loop, 100, "its symbolic links go round in a loop", ""},
        {small + "/inner", 100, "a part of its path is not a folder", ""},
        {"", 100, "an empty file name", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string out = "left over";
        EXPECT_EQ(ReadWholeFile(c.path, c.limit, out), c.problem);
        EXPECT_EQ(out, c.content);
    }
}

// The kernel's files say they are empty; they are read to their end all the same.
TEST_F(FileReader, AFileThatGivesNoSizeIsReadToItsEnd) {
    std::string out;
    EXPECT_EQ(ReadWholeFile("/proc/self/status", kMaxConfigFileBytes, out), "");
    EXPECT_NE(out.find("VmRSS"), std::string::npos) << out.substr(0, 200);
    EXPECT_EQ(ReadWholeFile("/proc/self/status", 10, out), "it is larger than 10 bytes");
}

TEST(ByteSize, NamesWholeUnits) {
    EXPECT_EQ(ByteSize(8u << 20), "8 MB");
    EXPECT_EQ(ByteSize(256u << 10), "256 KB");
    EXPECT_EQ(ByteSize(1500), "1500 bytes");
    EXPECT_EQ(ByteSize(1), "1 byte");
}

}  // namespace
}  // namespace rm
