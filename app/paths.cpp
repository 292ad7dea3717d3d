/*
 * Checks folders and files before the game relies on them, and makes the throwaway store folder
 * for scripts. The checks return an empty string when all is well, else a phrase the caller puts
 * into its own message. For a data folder DataDirProblem goes first, since it creates the folder
 * that DataDirRoomProblem then fills for a moment.
 */
#include "app/paths.h"

#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/file_reader.h"
#include "platform/core/printable.h"

namespace rm {
namespace {

namespace fs = std::filesystem;

// Linux's file systems that hold no files of their own.
constexpr long kProcMagic = 0x9fa0, kSysfsMagic = 0x62656572;

// Takes the error number by value, because the statfs call below can overwrite errno before
// strerror needs it.
std::string CannotCreateIn(const std::string& dir, int error) {
    const std::string where = Quoted(dir);
    switch (error) {
        case EACCES:
        case EPERM: return "no permission to create files in " + where;
        case EROFS: return where + " is on a read-only file system";
        case ENOSPC: return "the disk holding " + where + " is full";
        case EDQUOT: return "the disk quota for " + where + " is used up";
        default: break;
    }
    struct statfs fsInfo {};
    if (statfs(dir.c_str(), &fsInfo) == 0 &&
        (static_cast<long>(fsInfo.f_type) == kProcMagic || static_cast<long>(fsInfo.f_type) == kSysfsMagic))
        return where + " is a system folder of the kernel, where no file can be created";
    return "cannot create files in " + where + ": " + std::strerror(error);
}

// Creates and removes a file in dir to see that it takes new files.
std::string ProbeFolder(const std::string& dir) {
    // The process number keeps two running games from using the same probe name.
    const std::string probe = (fs::path(dir) / (".ride-missions-probe-" + std::to_string(::getpid()))).string();
    // O_EXCL makes the open fail if the name exists, so no existing file is opened and the unlink
    // removes only what was made here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return CannotCreateIn(dir, errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// About what a fresh store and its journal take on the disk at their first write.
constexpr std::size_t kStoreRoomBytes = 64 << 10;

}  // namespace

// Writes 64 KiB of zeros, because creating an empty file can succeed on a disk with no room for
// data.
std::string DataDirRoomProblem(const std::string& dir) {
    const std::string probe = (fs::path(dir) / (".ride-missions-room-" + std::to_string(::getpid()))).string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return CannotCreateIn(dir, errno);
    static const char kZeros[kStoreRoomBytes] = {};
    std::size_t done = 0;
    int error = 0;
    // write may take only part of the block, so the loop goes on from done; an interrupted call is
    // tried again.
    while (done < sizeof kZeros && error == 0) {
        const ssize_t n = ::write(fd, kZeros + done, sizeof kZeros - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (errno != EINTR) error = errno;
    }
    // Some file systems only find out at the sync that the blocks are not there.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return error == 0 ? std::string() : CannotCreateIn(dir, error);
}

// The phrases follow "cannot write " in CheckNamedPaths. Nothing is created here, so opening the
// file later can still fail and needs its own check.
std::string OutputFileProblem(const std::string& path) {
    std::error_code ec;
    if (path.empty()) return "an empty file name";
    if (fs::is_directory(path, ec)) return Quoted(path) + " is a folder, not a file";
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "shot.png" has no parent part and means the current folder.
    if (folder.empty()) folder = ".";
    const auto status = fs::status(folder, ec);
    if (!fs::exists(status)) return "the folder " + Quoted(folder.string()) + " does not exist";
    if (!fs::is_directory(status)) return Quoted(folder.string()) + " is not a folder";
    if (::access(folder.c_str(), W_OK) != 0) return CannotCreateIn(folder.string(), errno);
    return {};
}

std::string DataDirProblem(const std::string& dir) {
    std::error_code ec;
    const auto status = fs::status(dir, ec);
    if (fs::exists(status) && !fs::is_directory(status)) return Quoted(dir) + " is a file, not a folder";
    if (!fs::exists(status)) {
        // Creates missing parents too, and the folder stays even if the probe below fails.
        fs::create_directories(dir, ec);
        if (ec) return "cannot create the folder " + Quoted(dir) + ": " + ec.message();
    }
    return ProbeFolder(dir);
}

std::optional<std::string> ScenesNamedByScript(const std::string& scriptPath) {
    // A script that cannot be read names nothing here; the runner says why.
    std::string text;
    if (!ReadWholeFile(scriptPath, kMaxScriptFileBytes, text).empty()) return std::nullopt;
    // Without a line break find gives npos, and substr then takes the whole text.
    std::string first = text.substr(0, text.find('\n'));
    if (!first.empty() && first.back() == '\r') first.pop_back();
    constexpr std::string_view kPrefix = "# scenes: ";
    if (first.rfind(kPrefix, 0) != 0 || first.size() == kPrefix.size()) return std::nullopt;
    const fs::path named = first.substr(kPrefix.size());
    if (named.is_absolute()) return named.string();
    // Relative to the script, not the current folder: "../maps" in "/a/b/run.txt" gives "/a/maps".
    return (fs::path(scriptPath).parent_path() / named).lexically_normal().string();
}

// RunApp declares this object before the engine, so the engine and its store are gone before the
// folder is removed.
TemporaryDataDir::~TemporaryDataDir() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TemporaryDataDir::Create() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string templ = (base / "ride-missions-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in templ, so path_ is set only afterwards. After
    // a failure it stays empty and the destructor removes nothing.
    if (!::mkdtemp(templ.data())) return "cannot make a temporary store in " + Quoted(base.string()) + ": " +
                                          std::strerror(errno);
    path_ = templ;
    return {};
}

}  // namespace rm
