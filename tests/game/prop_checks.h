#pragma once
// Checks shared by the tests of props that turn and move: how far apart two
// orientations are (Euler angles read back from a rotation need not match the
// ones it was made from), and a behaviour added by its type alone.
#include <cmath>

#include "platform/core/math.h"
#include "platform/scene/scene_object.h"

namespace rm::test {

// Degrees between the two orientations, 0 to 180.
inline float DegreesApart(const Quat& a, const Quat& b) {
    // From the turn between them; atan2 keeps small angles exact where acos would not.
    const Quat d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2.0f * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::fabs(d.w)));
}

inline float DegreesFrom(const Quat& q, const Vec3& euler) { return DegreesApart(q, QuatFromEulerDegrees(euler)); }

// The turn about x, within 30 degrees of near, that gives this orientation.
inline float NearestXTurn(const Quat& q, float near) {
    float best = near, apart = 1e9f;
    for (float x = near - 30; x <= near + 30; x += 0.01f)
        if (const float d = DegreesFrom(q, {x, 0, 0}); d < apart) apart = d, best = x;
    return best;
}

// For tables of cases that differ in the behaviour they add.
template <class T>
void Add(SceneObject& o) {
    o.AddComponent<T>();
}

}  // namespace rm::test
