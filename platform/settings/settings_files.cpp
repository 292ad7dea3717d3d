#include "platform/settings/settings_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <system_error>

#include "platform/core/printable.h"
#include "platform/settings/sqlite_reason.h"

namespace fs = std::filesystem;

namespace rm {

namespace {

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

bool DirectoryWritable(const fs::path& dir, std::string* why) {
    std::random_device rd;
    for (int attempt = 0; attempt < 8; ++attempt) {
        fs::path probe = dir / (".settings-write-check-" + std::to_string(rd()));
        std::FILE* f = std::fopen(probe.c_str(), "wx");
        if (f) {
            std::fclose(f);
            std::error_code ec;
            fs::remove(probe, ec);
            return true;
        }
        if (errno != EEXIST) {
            *why = PlainSystemReason(errno);
            return false;
        }
    }
    *why = "could not create a test file there";
    return false;
}

// SQLite, on meeting a file that is not a database, may still tidy away a
// -wal beside it; a file that does not even start like a database is judged
// here first so everything is set aside as it was found.
bool LooksLikeDatabase(const fs::path& file, std::string* why) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return true;  // missing, or for SQLite to report
    auto size = fs::file_size(file, ec);
    if (ec) return true;
    if (size == 0) {
        *why = "it is empty";
        return false;
    }
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char header[16] = {};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return true;  // unreadable: SQLite's open will say so
    size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (size < 100 || got != sizeof header || std::memcmp(header, kMagic, sizeof header) != 0) {
        *why = "it is not a settings database";
        return false;
    }
    return true;
}

bool UnreachableLink(const fs::path& p, std::string* why) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return false;
    const auto target = fs::status(p, ec);
    if (fs::exists(target)) return false;
    const fs::path to = fs::read_symlink(p, ec);
    *why = "a link to " + Quoted(to.string()) + ", which cannot be reached now";
    return true;
}

bool HasJournal(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file.string() + "-wal", ec);
    return !ec && size > 0;
}

SetAsideResult SetAsideJournal(const fs::path& file) {
    SetAsideResult out;
    const std::string journal = file.string() + "-wal";
    const std::string base = journal + ".not-its-own-" + LocalStamp();
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (Exists(candidate)) continue;
        std::error_code ec;
        fs::create_hard_link(journal, candidate, ec);
        if (ec == std::errc::file_exists) continue;
        if (ec) {
            ec.clear();
            fs::rename(journal, candidate, ec);
        } else {
            fs::remove(journal, ec);
        }
        if (ec) {
            out.error = ec.message();
            return out;
        }
        std::error_code ignored;
        fs::remove(file.string() + "-shm", ignored);
        out.ok = true;
        out.aside = candidate;
        return out;
    }
    out.error = "no free name beside it";
    return out;
}

bool PlaceIfAbsent(const fs::path& made, const fs::path& file, std::string* why) {
    std::error_code ec;
    fs::create_hard_link(made, file, ec);
    if (ec && ec != std::errc::file_exists && !Exists(file)) {
        // A file system without hard links: a rename, checked just before.
        ec.clear();
        fs::rename(made, file, ec);
        if (ec) {
            *why = ec.message();
            return false;
        }
    }
    std::error_code ignored;
    fs::remove(made, ignored);
    // The new name must survive a power cut as the file's bytes do.
    const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

SetAsideResult SetAside(const fs::path& file) {
    SetAsideResult out;
    const std::string base = file.string() + ".corrupt-" + LocalStamp();
    const char* siblings[] = {"-wal", "-journal"};
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(candidate);
        for (const char* s : siblings) taken = taken || Exists(candidate + s);
        if (taken) continue;

        std::error_code ec;
        // A hard link never replaces an existing file, so a name taken in the
        // meantime is skipped rather than overwritten.
        fs::create_hard_link(file, candidate, ec);
        if (ec == std::errc::file_exists) continue;
        if (ec) {
            ec.clear();
            fs::rename(file, candidate, ec);
            if (ec) {
                out.error = ec.message();
                return out;
            }
        } else {
            fs::remove(file, ec);
            if (ec) {
                out.error = ec.message();
                std::error_code ignored;
                fs::remove(candidate, ignored);
                return out;
            }
        }
        for (const char* s : siblings) {
            fs::path from = file.string() + s;
            if (!Exists(from)) continue;
            fs::rename(from, candidate + s, ec);
            if (ec) {
                // Leaving it would spoil the fresh store; losing it loses
                // nothing the damaged file did not already lose.
                std::error_code ignored;
                fs::remove(from, ignored);
            }
        }
        std::error_code ignored;
        fs::remove(file.string() + "-shm", ignored);
        out.ok = true;
        out.aside = candidate;
        return out;
    }
    out.error = "no free name beside it";
    return out;
}

}  // namespace rm
