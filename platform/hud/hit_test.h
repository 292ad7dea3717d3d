#pragma once
// Which HUD button or input field a touch lands on. The HUD cameras
// (orthographic, switched on) are asked deepest first, since the deepest one
// draws on top; within a camera the item nearest to it wins, and of items at
// the same distance the one later in the scene (drawn last) wins. Disabled
// buttons, switched-off objects, disabled canvases and items scaled to zero
// take no touches. A picture that blocks touches (a dialog's panel, the
// loading screen) is hit like a button and takes the touch itself, so what
// it covers is out of reach; the hit then names it with no button or field.
#include "platform/core/math.h"

namespace rm {

class Button;
class InputField;
class Scene;
class SceneObject;

struct HudHit {
    SceneObject* object = nullptr;
    Button* button = nullptr;
    InputField* field = nullptr;
    explicit operator bool() const { return object != nullptr; }
};

// hudPoint is in HUD space (hud_space.h).
HudHit HitTestHud(Scene& scene, Vec2 hudPoint);

}  // namespace rm
