/*
 * Uploads each primitive shape at each level of detail once, then draws instances of them from a
 * buffer the caller owns. Build fills one vertex array per slot, and Draw binds that array and
 * aims its per-instance attributes at the wanted range. Build has to run before Draw, and
 * building, drawing and destruction all need the GL context current.
 */
#include "platform/render/gpu_meshes.h"

#include <cstddef>

#include "platform/render/gl_api.h"

namespace rm {

GpuMeshes::~GpuMeshes() {
    for (Shape& s : shapes_) {
        if (s.vbo) gl::DeleteBuffers(1, &s.vbo);
        if (s.ibo) gl::DeleteBuffers(1, &s.ibo);
        if (s.vao) gl::DeleteVertexArrays(1, &s.vao);
    }
}

void GpuMeshes::Build() {
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        // The inverse of Slot. With three detail levels, for instance, index 7 would be primitive
        // 2 at detail 1.
        const auto shape = static_cast<Primitive>(static_cast<int>(i) / kDetailLevels);
        const MeshData data = BuildPrimitive(shape, static_cast<int>(i) % kDetailLevels);
        Shape& s = shapes_[i];
        s.indexCount = static_cast<int>(data.indices.size());
        s.radius = data.boundingRadius;
        gl::GenVertexArrays(1, &s.vao);
        gl::BindVertexArray(s.vao);
        gl::GenBuffers(1, &s.vbo);
        gl::BindBuffer(GL_ARRAY_BUFFER, s.vbo);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                       data.vertices.data(), GL_STATIC_DRAW);
        gl::GenBuffers(1, &s.ibo);
        // The vertex array records this binding, so it must happen while s.vao is bound. The array
        // buffer is instead captured by each VertexAttribPointer call.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
        // Indices are two bytes each, matching GL_UNSIGNED_SHORT in Draw.
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * 2),
                       data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        gl::EnableVertexAttribArray(2);
        gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        // Locations 3 to 9 hold the instance data, and divisor 1 advances them once per instance.
        // Their pointers wait for Draw, which knows the buffer.
        for (unsigned loc = 3; loc <= 9; ++loc) {
            gl::EnableVertexAttribArray(loc);
            gl::VertexAttribDivisor(loc, 1);
        }
    }
    gl::BindVertexArray(0);
}

void GpuMeshes::Draw(Primitive p, int detail, unsigned instanceBuffer, int first, int count) const {
    if (count <= 0) return;
    const Shape& s = shapes_[Slot(p, detail)];
    gl::BindVertexArray(s.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // The start instance goes into the byte offset, because this draw call takes no first
    // instance. With 112-byte instances, first = 10 starts at byte 1120.
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(MeshInstance);
    // A matrix attribute takes one location per column, here 3 to 6.
    for (unsigned col = 0; col < 4; ++col)
        gl::VertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + col * sizeof(Vec4)));
    gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
    gl::VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(MeshInstance, uvTransform)));
    gl::VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(MeshInstance, extra)));
    gl::DrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
}

}  // namespace rm
