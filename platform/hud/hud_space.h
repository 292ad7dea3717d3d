#pragma once
// Where things are on screen. HUD space is the view of an orthographic
// camera: origin at the screen centre, y up, 10 units from the bottom edge to
// the top, as wide as the screen's aspect makes it (about 17.8 on 16:9), so a
// HUD item parked at x 16 or 20 is off screen. Both the drawing and the touch
// hit test work from these helpers, so what is seen is what is hit.
#include <vector>

#include "platform/core/math.h"

namespace rm {

class Camera;
class Scene;
class SceneObject;

inline constexpr float kHudHeight = 10.0f;

// A window pixel (origin top-left, y down) to HUD space, and back.
Vec2 ScreenToHud(Vec2 pixel, Vec2 screenSize);
Vec2 HudToScreen(Vec2 hud, Vec2 screenSize);

// The camera's view: it looks along its forward (+z) axis with +x to the
// right, as the scene's transforms are written.
Mat4 CameraViewMatrix(const SceneObject& cameraObject);
Mat4 CameraProjection(const Camera& camera, float aspect);

// Cameras that draw now (switched on and enabled), shallowest first; cameras
// of equal depth keep scene order.
void CollectCameras(Scene& scene, std::vector<Camera*>& out);

// The local rectangle an object's picture covers, centred on the object:
// its image, sprite, flip-book or field size, or a unit square.
Vec2 PictureSize(const SceneObject& obj);

}  // namespace rm
