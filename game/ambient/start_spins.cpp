/*
 * Turns the row bound to each spinner type into a single rotate request, paced by speed instead of
 * duration.
 */
#include "game/ambient/start_spins.h"

#include "game/ambient/tween_request.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {

void StartSpinner::Start() {
    // Done before the request so the turn sets out from the offset pose; only Rotation has one, 5
    // degrees.
    if (spin_.preTurnZ != 0) transform().Rotate(Vec3(0, 0, spin_.preTurnZ));
    engine().tweens().RotateTo(gameObject(), {{AxisName(spin_.axis), spin_.target},
                                              {"speed", spin_.degreesPerSecond},
                                              {"easetype", "linear"},
                                              {"looptype", spin_.loop},
                                              {"islocal", spin_.local}});
}

}  // namespace rm
