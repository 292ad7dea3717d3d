#pragma once
// The chase camera that follows the player's car, and the camera
// configuration component the finish line switches on.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class ChaseCamera : public Behaviour {
public:
    ObjectRef target;        // followed object; empty: the camera stays put
    float height = 2.5f;     // above the target
    float distance = 6.0f;   // behind the target
    float smooth = 5.0f;     // how fast it closes in, per second

    void LateFollow(float dt);
    void Update() override { LateFollow(deltaTime()); }
    void ClearTarget() { target.reset(); }

    static void Describe(TypeInfo<ChaseCamera>& t) {
        t.field("target", &ChaseCamera::target).field("height", &ChaseCamera::height)
            .field("distance", &ChaseCamera::distance).field("smooth", &ChaseCamera::smooth)
            .op("ClearTarget", &ChaseCamera::ClearTarget);
    }
};

// Camera set-up for the finish line's orbit shot; enabling it is what matters.
class CameraConfig : public Component {
public:
    float orbitSpeed = 20.0f;  // degrees per second about the target
    static void Describe(TypeInfo<CameraConfig>& t) { t.field("orbitSpeed", &CameraConfig::orbitSpeed); }
};

}  // namespace rm
