/*
 * Copies three framing values onto a chase camera, overwriting what it had.
 */
#include "game/riding/chase_framing.h"

#include "platform/vehicles/chase_camera.h"

namespace rm {

void ChaseFraming::ApplyTo(ChaseCamera& camera) const {
    camera.height = height;
    camera.distance = distance;
    camera.lookHeight = lookHeight;
}

}  // namespace rm
