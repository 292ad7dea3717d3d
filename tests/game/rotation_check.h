#pragma once
// How far apart two orientations are, for checks on turning props: Euler
// angles read back from a rotation need not match the ones it was made from.
#include <cmath>

#include "platform/core/math.h"

namespace rm::test {

// Degrees between the two orientations, 0 to 180.
inline float DegreesApart(const Quat& a, const Quat& b) {
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::fmin(d, 1.0f)));
}

inline float DegreesFrom(const Quat& q, const Vec3& euler) { return DegreesApart(q, QuatFromEulerDegrees(euler)); }

}  // namespace rm::test
