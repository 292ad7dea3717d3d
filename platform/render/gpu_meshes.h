#pragma once
// The primitive shapes on the GPU, each drawn instanced: one call draws every
// object of that shape, with per-instance pose, colour, picture and scroll.
#include <array>

#include "platform/core/math.h"
#include "platform/render/primitive_mesh.h"

namespace rm {

struct MeshInstance {
    Mat4 model;
    Vec4 color;
    Vec4 uvTransform;   // tiling xy, offset zw
    Vec4 extra;         // x: picture layer
};

class GpuMeshes {
public:
    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    void Build();
    float boundingRadius(Primitive p) const { return shapes_[Slot(p, 0)].radius; }
    // Draws `count` instances of a shape at a level of detail, read from the
    // instance buffer starting at instance `first`.
    void Draw(Primitive p, int detail, unsigned instanceBuffer, int first, int count) const;

private:
    struct Shape {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        float radius = 0;
    };
    static std::size_t Slot(Primitive p, int detail) {
        return static_cast<std::size_t>(static_cast<int>(p) * kDetailLevels + detail);
    }
    std::array<Shape, kPrimitiveCount * kDetailLevels> shapes_{};
};

}  // namespace rm
