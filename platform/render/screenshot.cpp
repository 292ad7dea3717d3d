/*
 * Reads the bound framebuffer into RGBA bytes with the top row first, and writes such bytes to a
 * PNG whose pixels are all opaque.
 */
#include <cstring>

#include <stb_image_write.h>

#include "platform/render/gl_api.h"
#include "platform/render/renderer.h"

namespace rm {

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
    // The PNG writer takes the pointer on trust, so the byte count must match the size first.
    if (rgba.size() != static_cast<std::size_t>(size.x) * size.y * 4 || rgba.empty()) {
        error = "screenshot: nothing to save to " + path;
        return false;
    }
    // The frame is opaque; a stray alpha would make the picture see-through.
    std::vector<unsigned char> opaque = rgba;
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, opaque.data(), size.x * 4)) {
        error = "screenshot: cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace rm
