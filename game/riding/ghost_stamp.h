#pragma once
// The stamp of a level as it is laid out now: a ride recorded on one stamp
// replays only on the same, so a moved ramp, wall or start line turns an old
// ghost away instead of showing it riding through the new layout.
#include <cstdint>

#include "platform/core/math.h"

namespace rm {

class SceneObject;

// Over the level group's objects (names, places, sizes, whether they are on,
// how many components each has), the start pose and the fixed step. Places
// count to the millimetre and angles to a hundredth of a degree, so the
// float noise of reading a file leaves the stamp alone.
std::uint32_t LevelStamp(const SceneObject* group, const Vec3& startPosition, const Quat& startRotation,
                         float fixedStep);

}  // namespace rm
