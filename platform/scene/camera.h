#pragma once
// A camera: perspective for the world, orthographic for the HUD. Cameras draw
// in depth order (deeper on top), only while switched on and enabled.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class Camera : public Component {
public:
    float depth = 0;
    bool orthographic = false;
    float orthographicSize = 5;   // half the view height; the HUD is 10 units high
    float fieldOfView = 60;       // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    bool clearColor = true;       // false: draws over what deeper-less cameras drew
    Color background{0.45f, 0.65f, 0.9f, 1};

    static void Describe(TypeInfo<Camera>& t) {
        t.field("depth", &Camera::depth)
            .field("orthographic", &Camera::orthographic)
            .field("orthographicSize", &Camera::orthographicSize)
            .field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip)
            .field("clearColor", &Camera::clearColor)
            .field("background", &Camera::background);
    }
};

}  // namespace rm
