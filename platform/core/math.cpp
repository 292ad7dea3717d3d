/*
 * Converts between Euler degrees and quaternions as yaw * pitch * roll, and builds a rotation that
 * faces a given direction. The two conversions must keep the same order, or angles would not
 * survive a round trip. Angles read back pass through Wrap360.
 */
#include "platform/core/math.h"

#include <cmath>

namespace rm {
namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 arrives here as -90 and leaves as 270.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Quat QuatFromEulerDegrees(const Vec3& e) {
    // qy * qx * qz written out: rotation tweens call this for every object every frame.
    const Vec3 h = glm::radians(e) * 0.5f;
    const float cx = std::cos(h.x), sx = std::sin(h.x);
    const float cy = std::cos(h.y), sy = std::sin(h.y);
    const float cz = std::cos(h.z), sz = std::sin(h.z);
    const float aw = cy * cx, ax = cy * sx, ay = cx * sy, az = -sy * sx;  // qy * qx
    return Quat(aw * cz - az * sz, ax * cz + ay * sz, ay * cz - ax * sz, aw * sz + az * cz);
}

Vec3 EulerDegreesFromQuat(const Quat& qin) {
    const Quat q = glm::normalize(qin);
    // Rotation matrix of qy*qx*qz; pitch comes from its (1,2) element.
    const glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    const float sinX = -m[2][1];
    float x, y, z;
    // Near straight up or down, yaw and roll turn about the same axis and cannot be told apart, so
    // roll is fixed at 0 and yaw takes the whole turn.
    if (std::fabs(sinX) > 0.99999f) {
        x = std::copysign(glm::half_pi<float>(), sinX);
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    } else {
        x = std::asin(glm::clamp(sinX, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& dirIn, const Vec3& up) {
    const float len = glm::length(dirIn);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = dirIn / len;
    Vec3 r = glm::cross(up, f);
    // A direction parallel to up leaves no sideways axis; world z stands in for up, and x is used
    // if that fails too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace rm
