/*
 * Builds the primitive meshes and checks them as plain data, with no GL context. The tests walk
 * the shapes by index or by scene name, then inspect vertices and triangles for winding, extent,
 * index count and, for the quad, facing and texture direction.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/primitive_mesh.h"

namespace rm {
namespace {

TEST(PrimitiveMesh, EveryShapeIsClosedOutwardAndBounded) {
    // One counter covers shape and detail: with two levels, i = 5 gives shape 2 at detail 1.
    for (int i = 0; i < kPrimitiveCount * kDetailLevels; ++i) {
        const auto p = static_cast<Primitive>(i / kDetailLevels);
        const int detail = i % kDetailLevels;
        const MeshData m = BuildPrimitive(p, detail);
        SCOPED_TRACE(std::string(PrimitiveName(p)) + " detail " + std::to_string(detail));
        ASSERT_FALSE(m.indices.empty());
        // The triangle loop reads t + 1 and t + 2, so a leftover index would send it past the end.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (const MeshVertex& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_LE(glm::length(v.position), m.boundingRadius + 1e-4f);
        }
        int inward = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const MeshVertex& a = m.vertices[m.indices[t]];
            const MeshVertex& b = m.vertices[m.indices[t + 1]];
            const MeshVertex& c = m.vertices[m.indices[t + 2]];
            const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            // A sliver's cross product is near zero and points nowhere, so the facing test below
            // would mean nothing.
            ASSERT_GT(glm::length(n), 1e-9f) << "triangle " << t / 3 << " has no area";
            // Counter-clockwise in the game's left-handed axes is clockwise
            // in glm's right-handed cross product.
            if (glm::dot(n, a.normal + b.normal + c.normal) >= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST(PrimitiveMesh, SizesMatchWhatScenesExpect) {
    struct Case {
        const char* name;
        Vec3 size;
    };
    const Case cases[] = {
        {"box", {1, 1, 1}},     {"cube", {1, 1, 1}},        {"sphere", {1, 1, 1}}, {"cylinder", {1, 2, 1}},
        {"capsule", {1, 2, 1}}, {"plane", {10, 0, 10}},     {"quad", {1, 1, 0}},   {"ramp", {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Primitive p;
        ASSERT_TRUE(PrimitiveFromName(c.name, p)) << c.name;
        // Starting beyond the mesh on both sides lets the first vertex set both bounds; a mesh
        // without vertices gives -2e9 and fails.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : BuildPrimitive(p).vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(hi[k] - lo[k], c.size[k], 1e-4f) << c.name << " axis " << k;
    }
    Primitive p;
    EXPECT_FALSE(PrimitiveFromName("teapot", p));
    EXPECT_FALSE(PrimitiveFromName("Box", p)) << "names are exact";
}

TEST(PrimitiveMesh, FarDetailIsLighterOnlyForRoundShapes) {
    for (int i = 0; i < kPrimitiveCount; ++i) {
        const auto p = static_cast<Primitive>(i);
        const std::size_t full = BuildPrimitive(p, 0).indices.size(), far = BuildPrimitive(p, 1).indices.size();
        // Far detail must cost less than half: against 600 full indices, 297 passes and 300 does
        // not.
        if (HasDetailLevels(p)) EXPECT_LT(far * 2, full) << PrimitiveName(p);
        else EXPECT_EQ(far, full) << PrimitiveName(p);
    }
}

TEST(PrimitiveMesh, QuadFacesACameraLookingAlongZ) {
    const MeshData q = BuildPrimitive(Primitive::Quad);
    for (const MeshVertex& v : q.vertices) {
        // The normal points back at a viewer on the -z side who looks along +z.
        EXPECT_EQ(v.normal, Vec3(0, 0, -1));
        // The picture reads left to right along +x.
        EXPECT_NEAR(v.uv.x, v.position.x + 0.5f, 1e-6f);
        EXPECT_NEAR(v.uv.y, v.position.y + 0.5f, 1e-6f);
    }
}

}  // namespace
}  // namespace rm
