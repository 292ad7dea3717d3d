/*
 * Builds the vertices, triangles and bounding radius of simple shapes on the CPU, and maps shape
 * names to kinds and back. BuildPrimitive picks the builder: flat shapes add their faces one by
 * one, while round ones list a profile from bottom to top and sweep it round the y axis. Corners
 * that need different normals are separate vertices, which keeps edges sharp. The bounding radius
 * must reach the farthest vertex, since the renderer culls by it.
 */
#include "platform/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace rm {

namespace {

struct NamedPrimitive {
    std::string_view name;
    Primitive kind;
};
// Box has two names, and PrimitiveName returns the first match, so "box" must stay ahead of "cube"
// to remain the name given back.
constexpr NamedPrimitive kNames[] = {
    {"box", Primitive::Box},         {"cube", Primitive::Box},    {"sphere", Primitive::Sphere},
    {"cylinder", Primitive::Cylinder}, {"capsule", Primitive::Capsule}, {"plane", Primitive::Plane},
    {"quad", Primitive::Quad},       {"ramp", Primitive::Ramp},
};

class Builder {
public:
    MeshData data;

    // Indices are 16-bit, so one mesh can hold at most 65536 vertices; the full sphere needs 13
    // rings of 21, or 273. The normal must not be zero, because it is divided by its length.
    std::uint16_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        data.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<std::uint16_t>(data.vertices.size() - 1);
    }
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    // A flat quad centred at c facing n, with the picture's up along `up`;
    // half-extents hu (across) and hv (up).
    void Face(Vec3 c, Vec3 n, Vec3 up, float hu, float hv, Vec2 uvScale = {1, 1}) {
        // Seen from outside, the picture's right is n x up in these axes.
        const Vec3 u = glm::cross(n, up) * hu;
        const Vec3 v = up * hv;
        const auto a = Vertex(c - u - v, n, {0, 0});
        const auto b = Vertex(c + u - v, n, {uvScale.x, 0});
        const auto d = Vertex(c + u + v, n, {uvScale.x, uvScale.y});
        const auto e = Vertex(c - u + v, n, {0, uvScale.y});
        Triangle(a, b, d);
        Triangle(a, d, e);
    }
    // Sweeps a profile (radius, height, normal in the r-y plane, v) round the y axis.
    struct ProfilePoint {
        float r, y, nr, ny, v;
    };
    // Each ring holds segments + 1 vertices: the last repeats the first position with u = 1
    // instead of 0, so the picture does not run backwards across the seam. Points must go from
    // bottom to top, or the triangles would face inwards.
    void Revolve(const std::vector<ProfilePoint>& profile, int segments) {
        const auto base = static_cast<std::uint16_t>(data.vertices.size());
        for (const ProfilePoint& p : profile) {
            for (int j = 0; j <= segments; ++j) {
                const float u = static_cast<float>(j) / segments;
                const float a = u * glm::two_pi<float>();
                const float c = std::cos(a), s = std::sin(a);
                Vertex({p.r * c, p.y, -p.r * s}, {p.nr * c, p.ny, -p.nr * s}, {u, p.v});
            }
        }
        const int row = segments + 1;
        // Testing i + 1 keeps an empty profile from wrapping below zero. With 20 segments a row is
        // 21 vertices, so the quad at i = 1, j = 2 starts at base + 23 and its upper edge at base
        // + 44.
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            for (int j = 0; j < segments; ++j) {
                const auto a = static_cast<std::uint16_t>(base + i * row + j);
                const auto b = static_cast<std::uint16_t>(a + 1);
                const auto c = static_cast<std::uint16_t>(a + row + 1);
                const auto d = static_cast<std::uint16_t>(a + row);
                // Rows that collapse to a point (poles) would make empty triangles.
                if (profile[i].r > 0) Triangle(a, c, b);
                if (profile[i + 1].r > 0) Triangle(a, d, c);
            }
        }
    }
    // A cap has its own rim vertices, since its normal points straight up or down while the wall's
    // point outwards. The rim runs clockwise seen from above, so the upper cap takes each pair in
    // reverse.
    void Disc(float y, float radius, bool up, int segments) {
        const Vec3 n{0, up ? 1.0f : -1.0f, 0};
        const auto centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
        const auto base = static_cast<std::uint16_t>(data.vertices.size());
        for (int j = 0; j <= segments; ++j) {
            const float a = glm::two_pi<float>() * j / segments;
            const float c = std::cos(a), s = std::sin(a);
            Vertex({radius * c, y, -radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int j = 0; j < segments; ++j) {
            const auto a = static_cast<std::uint16_t>(base + j), b = static_cast<std::uint16_t>(base + j + 1);
            if (up) Triangle(centre, b, a);
            else Triangle(centre, a, b);
        }
    }
};

// Round shapes: segments around, rings from pole to pole.
struct Detail {
    // rings must be even and at least 2: Hemisphere divides by rings / 2, and an even count puts a
    // sphere ring exactly on the equator.
    int segments, rings;
};
constexpr Detail kDetails[kDetailLevels] = {{20, 12}, {8, 6}};   // segments by 4: the widest points are vertices

// Appends rings / 2 + 1 points, so 12 rings give 7, going upwards for either half as Revolve
// needs.
void Hemisphere(std::vector<Builder::ProfilePoint>& out, float centreY, float radius, bool top, float v0, float v1,
                int rings) {
    for (int i = 0; i <= rings / 2; ++i) {
        const float t = static_cast<float>(i) / (rings / 2);
        // From the pole to the equator (bottom) or from the equator to the pole (top).
        const float phi = top ? t * glm::half_pi<float>() : -glm::half_pi<float>() + t * glm::half_pi<float>();
        out.push_back({radius * std::cos(phi), centreY + radius * std::sin(phi), std::cos(phi), std::sin(phi),
                       v0 + (v1 - v0) * t});
    }
}

MeshData Sphere(Detail d) {
    Builder b;
    std::vector<Builder::ProfilePoint> p;
    for (int i = 0; i <= d.rings; ++i) {
        const float phi = -glm::half_pi<float>() + glm::pi<float>() * i / d.rings;
        p.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi),
                     static_cast<float>(i) / d.rings});
    }
    // The cosine of a rounded half pi is not exactly zero; setting the poles to 0 lets the r > 0
    // tests in Revolve drop the empty triangles.
    p.front().r = p.back().r = 0;
    b.Revolve(p, d.segments);
    b.data.boundingRadius = 0.5f;
    return b.data;
}

MeshData Capsule(Detail d) {
    Builder b;
    std::vector<Builder::ProfilePoint> p;
    // The halves end at y -0.5 and 0.5, and Revolve joins those two equators into the straight
    // wall, which takes v from 0.25 to 0.75.
    Hemisphere(p, -0.5f, 0.5f, false, 0.0f, 0.25f, d.rings);
    std::vector<Builder::ProfilePoint> top;
    Hemisphere(top, 0.5f, 0.5f, true, 0.75f, 1.0f, d.rings);
    p.insert(p.end(), top.begin(), top.end());
    p.front().r = p.back().r = 0;
    b.Revolve(p, d.segments);
    b.data.boundingRadius = 1.0f;
    return b.data;
}

MeshData Cylinder(Detail d) {
    Builder b;
    b.Revolve({{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, d.segments);
    b.Disc(1, 0.5f, true, d.segments);
    b.Disc(-1, 0.5f, false, d.segments);
    // The farthest points lie on the rims, 1 up and 0.5 out: about 1.118.
    b.data.boundingRadius = std::sqrt(1.0f + 0.25f);
    return b.data;
}

MeshData Box() {
    Builder b;
    const float h = 0.5f;
    b.Face({h, 0, 0}, {1, 0, 0}, {0, 1, 0}, h, h);
    b.Face({-h, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h, h);
    b.Face({0, h, 0}, {0, 1, 0}, {0, 0, 1}, h, h);
    b.Face({0, -h, 0}, {0, -1, 0}, {0, 0, -1}, h, h);
    b.Face({0, 0, h}, {0, 0, 1}, {0, 1, 0}, h, h);
    b.Face({0, 0, -h}, {0, 0, -1}, {0, 1, 0}, h, h);
    b.data.boundingRadius = std::sqrt(3.0f) * h;
    return b.data;
}

MeshData Ramp() {
    Builder b;
    const float h = 0.5f;
    // Slope from the low front edge (z -0.5, y -0.5) to the high back edge (z 0.5, y 0.5).
    const Vec3 slopeN = glm::normalize(Vec3(0, 1, -1));
    {
        const auto a = b.Vertex({-h, -h, -h}, slopeN, {0, 0});
        const auto c = b.Vertex({h, -h, -h}, slopeN, {1, 0});
        const auto d = b.Vertex({h, h, h}, slopeN, {1, 1});
        const auto e = b.Vertex({-h, h, h}, slopeN, {0, 1});
        b.Triangle(a, c, d);
        b.Triangle(a, d, e);
    }
    b.Face({0, -h, 0}, {0, -1, 0}, {0, 0, -1}, h, h);   // bottom
    b.Face({0, 0, h}, {0, 0, 1}, {0, 1, 0}, h, h);      // back wall
    // Both sides use the same three corners in mirrored planes, so one needs the opposite winding
    // to face outwards.
    for (float side : {-h, h}) {
        const Vec3 n{side > 0 ? 1.0f : -1.0f, 0, 0};
        const auto p0 = b.Vertex({side, -h, -h}, n, {0, 0});
        const auto p1 = b.Vertex({side, -h, h}, n, {1, 0});
        const auto p2 = b.Vertex({side, h, h}, n, {1, 1});
        if (side > 0) b.Triangle(p0, p1, p2);
        else b.Triangle(p0, p2, p1);
    }
    b.data.boundingRadius = std::sqrt(3.0f) * h;
    return b.data;
}

}  // namespace

// The match is exact and case-sensitive. On failure out is left untouched, so a caller must test
// the result before reading it.
bool PrimitiveFromName(std::string_view name, Primitive& out) {
    for (const NamedPrimitive& n : kNames)
        if (n.name == name) {
            out = n.kind;
            return true;
        }
    return false;
}

bool HasDetailLevels(Primitive p) {
    // Must agree with the shapes that BuildPrimitive builds from d, because DrawWorld asks here
    // before it picks the lighter mesh.
    return p == Primitive::Sphere || p == Primitive::Cylinder || p == Primitive::Capsule;
}

const char* PrimitiveName(Primitive p) {
    // data() can serve as a C string only because the names are literals, which end in a zero.
    for (const NamedPrimitive& n : kNames)
        if (n.kind == p) return n.name.data();
    return "?";
}

MeshData BuildPrimitive(Primitive p, int detail) {
    // A detail out of range takes the nearest level: -1 becomes 0 and 5 becomes 1.
    const Detail d = kDetails[std::clamp(detail, 0, kDetailLevels - 1)];
    switch (p) {
        case Primitive::Box: return Box();
        case Primitive::Sphere: return Sphere(d);
        case Primitive::Cylinder: return Cylinder(d);
        case Primitive::Capsule: return Capsule(d);
        case Primitive::Ramp: return Ramp();
        case Primitive::Plane: {
            Builder b;
            b.Face({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 5, 5);
            b.data.boundingRadius = std::sqrt(50.0f);
            return b.data;
        }
        case Primitive::Quad: {
            Builder b;
            b.Face({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0.5f, 0.5f);
            b.data.boundingRadius = std::sqrt(0.5f);
            return b.data;
        }
        case Primitive::Count: break;
    }
    return Box();
}

}  // namespace rm
