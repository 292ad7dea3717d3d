#pragma once
// How far apart two orientations are, for checks on turning props: Euler
// angles read back from a rotation need not match the ones it was made from.
#include <cmath>

#include "platform/core/math.h"

namespace rm::test {

// Degrees between the two orientations, 0 to 180.
inline float DegreesApart(const Quat& a, const Quat& b) {
    // From the turn between them; atan2 keeps small angles exact where acos would not.
    const Quat d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2.0f * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::fabs(d.w)));
}

inline float DegreesFrom(const Quat& q, const Vec3& euler) { return DegreesApart(q, QuatFromEulerDegrees(euler)); }

}  // namespace rm::test
