#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <stb_image_write.h>

#include "platform/render/gl_api.h"
#include "platform/core/printable.h"
#include "platform/render/renderer.h"

namespace rm {
namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Writes the whole picture or says why not. A half-written file would pass
// for a picture until someone opened it, so a regular file that could not be
// finished is removed; a device (/dev/stdout, /dev/full) is only written to.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "screenshot: cannot write " + Quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::size_t done = 0;
    int failure = 0;
    while (done < bytes.size() && failure == 0) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR) failure = errno;
        else if (n == 0) failure = EIO;
    }
    // A full disk may only show when the blocks are written out.
    if (failure == 0 && regular && ::fsync(fd) != 0 && errno != EINVAL) failure = errno;
    if (::close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
    if (failure == 0) return true;
    if (regular) ::unlink(path.c_str());
    error = "screenshot: cannot write " + Quoted(path) + ": " + std::strerror(failure) +
            (regular ? " (the unfinished file was removed)" : "");
    return false;
}

}  // namespace

std::vector<unsigned char> ReadPixels(glm::ivec2 size) {
    std::vector<unsigned char> rows(static_cast<std::size_t>(size.x) * size.y * 4);
    if (rows.empty()) return rows;
    // Rows must come without padding, as the buffer's size assumes; an alignment of 8 would
    // stretch a 3-pixel row from 12 bytes to 16.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL reads bottom row first.
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    std::vector<unsigned char> flipped(rows.size());
    // With a height of 3, row 0 is filled from row 2, and row 1 stays in place.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * stride], &rows[static_cast<std::size_t>(size.y - 1 - y) * stride], stride);
    return flipped;
}

bool SavePng(const std::string& path, const std::vector<unsigned char>& rgba, glm::ivec2 size, std::string& error) {
    if (rgba.size() != static_cast<std::size_t>(size.x) * size.y * 4 || rgba.empty()) {
        error = "screenshot: nothing to save to " + Quoted(path);
        return false;
    }
    // The frame is opaque; a stray alpha would make the picture see-through.
    std::vector<unsigned char> opaque = rgba;
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(Append, &png, size.x, size.y, 4, opaque.data(), size.x * 4) || png.empty()) {
        error = "screenshot: cannot encode the picture for " + Quoted(path);
        return false;
    }
    return WriteFile(path, png, error);
}

}  // namespace rm
