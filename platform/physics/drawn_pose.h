#pragma once
// What to draw an object with. Dynamic bodies step at the fixed step, slower
// than frames; drawing them at their last simulated pose would judder, so the
// drawn pose runs between the last two steps. A child of a body moves with it.
#include "platform/core/math.h"

namespace rm {

class Transform;

// The world matrix to draw with: the object's own, carried along with the
// smoothing of the nearest rigid body on it or above it.
Mat4 DrawnLocalToWorld(const Transform& t);

}  // namespace rm
