/*
 * Reduces a level's layout to 32 bits by feeding the start pose, the fixed step and then the
 * object tree, parents before children, into one running hash. Numbers go in as 64-bit integers,
 * rounded after scaling, so the order and the scales are part of the result: change either and
 * stored rides stop matching.
 */
#include "game/riding/ghost_stamp.h"

#include <cmath>
#include <string_view>

#include "platform/scene/scene_object.h"

namespace rm {
namespace {

class Fnv {
public:
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 16777619u;
    }
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    // The length goes in first so that neighbouring texts cannot run together: "ab" then "c"
    // differs from "a" then "bc".
    void Text(std::string_view s) {
        Int(static_cast<std::int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Scaled(const Vec3& v, float scale) {
        for (int k = 0; k < 3; ++k) Int(std::llround(static_cast<double>(v[k]) * scale));
    }
    std::uint32_t value() const { return h_; }

private:
    std::uint32_t h_ = 2166136261u;
};

void Walk(Fnv& f, const SceneObject& o) {
    const Transform& t = o.transform();
    f.Text(o.name());
    f.Int(o.activeSelf() ? 1 : 0);
    f.Int(static_cast<std::int64_t>(o.components().size()));
    f.Scaled(t.localPosition(), 1000.0f);
    f.Scaled(EulerDegreesFromQuat(t.localRotation()), 100.0f);
    f.Scaled(t.localScale(), 1000.0f);
    // The child count keeps the tree's shape in the hash; without it a child and a next sibling
    // could feed the same numbers.
    f.Int(static_cast<std::int64_t>(t.children().size()));
    for (const Transform* c : t.children()) Walk(f, c->gameObject());
}

}  // namespace

std::uint32_t LevelStamp(const SceneObject* group, const Vec3& startPosition, const Quat& startRotation,
                         float fixedStep) {
    Fnv f;
    f.Scaled(startPosition, 1000.0f);
    f.Scaled(EulerDegreesFromQuat(startRotation), 100.0f);
    f.Int(std::llround(static_cast<double>(fixedStep) * 1e6));
    if (group) Walk(f, *group);
    return f.value();
}

}  // namespace rm
