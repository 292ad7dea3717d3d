#pragma once
// The shapes a MeshRenderer can name, built on the CPU: box (1 unit cube),
// sphere (1 unit across), cylinder and capsule (2 tall, 1 across), plane
// (10 by 10, facing up), quad (1 by 1, facing -z, towards a camera that
// looks along +z) and ramp (a 1 unit wedge rising towards +z). The game's
// axes are left-handed (x right, y up, z forward), and in them triangles turn
// counter-clockwise seen from outside; pictures read the right way round.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace rm {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    float boundingRadius = 0;   // around the local origin
};

enum class Primitive : int { Box, Sphere, Cylinder, Capsule, Plane, Quad, Ramp, Count };
inline constexpr int kPrimitiveCount = static_cast<int>(Primitive::Count);

// False for a name that is none of the above.
bool PrimitiveFromName(std::string_view name, Primitive& out);
const char* PrimitiveName(Primitive p);
// Round shapes come in two levels of detail: 0 full, 1 for things far away
// (and for shadows); flat shapes are the same at both.
inline constexpr int kDetailLevels = 2;
MeshData BuildPrimitive(Primitive p, int detail = 0);
bool HasDetailLevels(Primitive p);

}  // namespace rm
