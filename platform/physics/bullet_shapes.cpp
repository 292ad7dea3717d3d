/*
 * Turns a collider's description and its object's world scale into a Bullet shape. BuildShape
 * drops the sign of the scale, works out the scaled sizes and gives null when one falls below
 * kMinExtent; boxes and spheres it makes itself, the rest go to the helpers above it, which pick
 * the class for the axis or build a hull. No state is kept, the caller owns the result, and the
 * centre is not read here.
 */
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_records.h"

namespace rm {
namespace {

// Anything thinner than this is no shape at all: an object scaled to zero
// (the game hides things that way) must not stop anyone.
constexpr float kMinExtent = 1e-4f;

// Bullet wants the length between the cap centres, not end to end: height 2 with radius 0.5 gives
// 1. A height below the diameter gives 0, which is a sphere.
std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int axis) {
    const float cyl = std::max(height - 2 * radius, 0.0f);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cyl);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cyl);
        default: return std::make_unique<btCapsuleShape>(radius, cyl);
    }
}

std::unique_ptr<btCollisionShape> Cylinder(const Vec3& half, int axis) {
    switch (axis) {
        case 0: return std::make_unique<btCylinderShapeX>(ToBt(half));
        case 2: return std::make_unique<btCylinderShapeZ>(ToBt(half));
        default: return std::make_unique<btCylinderShape>(ToBt(half));
    }
}

std::unique_ptr<btCollisionShape> Wedge(const Vec3& half) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Each x side is a triangle, low at -z and high at +z. Passing false puts off the bounds, so
    // recalcLocalAabb must follow the last point.
    for (float x : {-half.x, half.x}) {
        hull->addPoint(btVector3(x, -half.y, -half.z), false);
        hull->addPoint(btVector3(x, -half.y, half.z), false);
        hull->addPoint(btVector3(x, half.y, half.z), false);
    }
    hull->recalcLocalAabb();
    // Half the smallest half extent takes over from 0.04 once that extent is under 0.08.
    hull->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return hull;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& s, const Vec3& scaleIn) {
    // A mirrored object has a negative scale; its size is what counts.
    const Vec3 scale = glm::abs(scaleIn);
    if (scale.x < kMinExtent || scale.y < kMinExtent || scale.z < kMinExtent) return nullptr;
    const float maxScale = std::max({scale.x, scale.y, scale.z});
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::abs(s.size * scale) * 0.5f;
            if (std::min({half.x, half.y, half.z}) < kMinExtent) return nullptr;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // A thin box keeps its faces where they are drawn.
            box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere can't be stretched, so the largest scale wins: radius 0.5 at scale (1, 2,
            // 3) becomes 1.5.
            const float r = std::abs(s.radius) * maxScale;
            if (r < kMinExtent) return nullptr;
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Kind::Capsule: {
            // The clamp also keeps scale[axis] within the vector.
            const int axis = std::clamp(s.axis, 0, 2);
            float across = 0;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, scale[i]);
            const float r = std::abs(s.radius) * across;
            // Radius 0.5 and height 2 along y at scale (2, 3, 1) give r 1 and h 6. The height
            // never drops below the diameter.
            const float h = std::max(std::abs(s.height) * scale[axis], 2 * r);
            if (r < kMinExtent) return nullptr;
            return Capsule(r, h, axis);
        }
        case ColliderShape::Kind::Cylinder: {
            const Vec3 half = glm::abs(s.size * scale) * 0.5f;
            if (std::min({half.x, half.y, half.z}) < kMinExtent) return nullptr;
            return Cylinder(half, std::clamp(s.axis, 0, 2));
        }
        case ColliderShape::Kind::Wedge: {
            const Vec3 half = glm::abs(s.size * scale) * 0.5f;
            if (std::min({half.x, half.y, half.z}) < kMinExtent) return nullptr;
            return Wedge(half);
        }
        case ColliderShape::Kind::None: break;
    }
    return nullptr;
}

}  // namespace rm
