/*
 * Collects textured quads on the CPU and draws them with one indexed call per Flush. Build must
 * succeed first: it makes the program, a fixed index buffer and the vertex layout. Quad then only
 * appends to vertices_, and Flush uploads, draws and empties it. The matrix is read at Flush, so
 * gathered quads must be flushed before SetViewProj changes the camera. Flush binds no texture;
 * the picture array has to be on unit 0.
 */
#include "platform/render/sprite_batch.h"

#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_api.h"
#include "platform/render/shaders.h"

namespace rm {

SpriteBatch::~SpriteBatch() {
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (ibo_) gl::DeleteBuffers(1, &ibo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

bool SpriteBatch::Build(bool gles, std::string& error) {
    if (!program_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, gles, error)) return false;
    program_.Use();
    // Setting a uniform affects the program in use, hence Use first; the value then stays with the
    // program.
    gl::Uniform1i(program_.Uniform("uPictures"), 0);
    uViewProj_ = program_.Uniform("uViewProj");

    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        // Two triangles share the diagonal from first to third corner: quad 1 gives 4, 5, 6, 4, 6,
        // 7. The last quad ends at index 65535, the most 16 bits can hold.
        const auto b = static_cast<std::uint16_t>(q * 4);
        indices.insert(indices.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                                       static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
    }
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &ibo_);
    // The vertex array records this binding, so it must be bound first; Flush then gets the
    // indices back with it.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                   GL_STATIC_DRAW);
    gl::GenBuffers(1, &vbo_);
    // Each attribute pointer remembers the buffer bound here, so this comes before the attr calls.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    auto attr = [&](unsigned loc, int n, std::size_t offset) {
        gl::EnableVertexAttribArray(loc);
        gl::VertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attr(0, 3, offsetof(SpriteVertex, position));
    attr(1, 2, offsetof(SpriteVertex, uv));
    attr(2, 1, offsetof(SpriteVertex, layer));
    attr(3, 4, offsetof(SpriteVertex, color));
    gl::BindVertexArray(0);
    vertices_.reserve(4096);
    return true;
}

void SpriteBatch::Quad(const Vec3& bl, const Vec3& br, const Vec3& tr, const Vec3& tl, const Vec4& uv, float layer,
                       const Vec4& color) {
    if (vertices_.size() >= static_cast<std::size_t>(kMaxQuads) * 4) return;   // a frame's worth; drop the rest
    vertices_.push_back({bl, {uv.x, uv.y}, layer, color});
    vertices_.push_back({br, {uv.z, uv.y}, layer, color});
    vertices_.push_back({tr, {uv.z, uv.w}, layer, color});
    vertices_.push_back({tl, {uv.x, uv.w}, layer, color});
}

void SpriteBatch::Flush(RenderStats& stats) {
    if (vertices_.empty()) return;
    program_.Use();
    gl::UniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj_));
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex));
    // Replaces the whole storage, so the driver need not wait for earlier draws that still read
    // the old data.
    gl::BufferData(GL_ARRAY_BUFFER, bytes, vertices_.data(), GL_STREAM_DRAW);
    // Four vertices become six indices: 8 vertices draw 12.
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
    vertices_.clear();
}

}  // namespace rm
