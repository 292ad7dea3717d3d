/*
 * Reads a whole file into a string under a size limit and reports failure as a clause of text,
 * with an empty string for success. ReadWholeFile checks the path's kind and size with stat, opens
 * it, checks the kind again on the open descriptor, then reads until the end or until one byte
 * past the limit shows the file is too large. Fd holds the descriptor so that each return after
 * the open closes it, and the output is left empty on failure.
 */
#include "platform/core/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rm {
namespace {

std::string OpenProblem(int error) {
    switch (error) {
        case ENOENT: return "there is no such file";
        case ENOTDIR: return "a part of its path is not a folder";
        case EACCES:
        case EPERM: return "there is no permission to read it";
        case ELOOP: return "its symbolic links go round in a loop";
        case ENAMETOOLONG: return "its name is too long";
        default: return std::string("it cannot be opened (") + std::strerror(error) + ")";
    }
}

// Empty for a regular file, else what it is instead.
std::string KindProblem(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a regular file";
    if (S_ISCHR(mode)) return "it is a character device, not a regular file";
    if (S_ISBLK(mode)) return "it is a block device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

std::string TooLarge(std::size_t maxBytes) { return "it is larger than " + ByteSize(maxBytes); }

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    // A failed open leaves a negative descriptor here, which must not be closed.
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string ByteSize(std::size_t bytes) {
    // The larger unit is used only when it divides evenly: 262144 is "256 KB", while 1536 stays
    // "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    if (path.empty()) return "an empty file name";
    // Looked at before opening, so that a device or a pipe is never opened;
    // and again once open, in case the name was pointed elsewhere meanwhile.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return OpenProblem(errno);
    if (std::string kind = KindProblem(st.st_mode); !kind.empty()) return kind;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return TooLarge(maxBytes);
    // Without O_NONBLOCK, opening a pipe that took the file's place after the stat would wait for
    // a writer; O_NOCTTY keeps a terminal from becoming the controlling one.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return OpenProblem(errno);
    if (::fstat(fd.get(), &st) != 0) return std::string("it cannot be read (") + std::strerror(errno) + ")";
    if (std::string kind = KindProblem(st.st_mode); !kind.empty()) return kind;
    // The file may grow while it is read; one byte past the limit tells.
    const std::size_t most = maxBytes + 1;
    // The extra byte leaves room for the read that finds the end: a 100-byte file gets 101 bytes,
    // so once 100 are in, the next read returns 0 without growing the buffer.
    out.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, most));
    std::size_t have = 0;
    for (;;) {
        if (have == out.size()) {
            if (out.size() == most) break;
            out.resize(std::min(most, out.size() * 2));
        }
        const ssize_t got = ::read(fd.get(), out.data() + have, out.size() - have);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            out.clear();
            return std::string("it cannot be read (") + std::strerror(error) + ")";
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    if (have > maxBytes) {
        out.clear();
        return TooLarge(maxBytes);
    }
    out.resize(have);
    return {};
}

}  // namespace rm
