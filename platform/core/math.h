#pragma once
// Vector and rotation types of the engine, and the Euler-degree conventions
// every scene file and behaviour uses.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rm {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colour with alpha, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    bool operator==(const Color&) const = default;
};

// Euler angles in degrees, applied z first, then x, then y (roll, pitch, yaw),
// so a yaw alone turns about the world up axis.
Quat QuatFromEulerDegrees(const Vec3& euler);
// Inverse of QuatFromEulerDegrees; each angle in [0, 360).
Vec3 EulerDegreesFromQuat(const Quat& q);

// Rotation whose forward (+z) axis points along dir, with up kept as close to +y as it can.
Quat LookRotation(const Vec3& dir, const Vec3& up = Vec3(0, 1, 0));

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

}  // namespace rm
