#pragma once
// Whether a touch at a button's centre would press it now: the button takes
// input, is drawn (its picture and renderer switched on), its centre lies on
// the screen, and nothing in front of it there (a dialog, the loading screen,
// another button) takes the touch instead. Keys and pads press only buttons
// that pass, so a key never acts on a button a player could not touch: one
// slid off screen, hidden, or under a dialog.
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace rm {

class Button;
class Camera;
class Scene;
class SceneObject;

// Where the camera shows a world point, in HUD space (hud_space.h): the
// inverse of the touch ray the hit test casts.
Vec2 HudPointOf(const Camera& camera, const Vec3& world);

// Whether a HUD point lies on a screen of this size in pixels (for its aspect).
bool OnScreen(Vec2 hudPoint, Vec2 screenSize);

// A switched-off renderer or picture hides a button even where it still
// takes touches (the pause button while the pause dialog is up).
bool Drawn(const SceneObject& object);

// The HUD point of the button's centre when a touch there would reach it,
// else nothing. screenSize is in pixels.
std::optional<Vec2> TouchPointOf(Scene& scene, const Button& button, Vec2 screenSize);
// The same on the screen the engine draws now.
std::optional<Vec2> TouchPointOf(Scene& scene, const Button& button);
// The same with the scene's cameras already collected (CollectCameras), for
// a caller that tests many buttons at once: collecting them walks the scene.
std::optional<Vec2> TouchPointOf(Scene& scene, const Button& button, const std::vector<Camera*>& cameras);

// The rectangle a reachable button takes touches in, in HUD space, on the
// screen the engine draws now (unrotated: the box round a turned button).
struct HudRect {
    Vec2 centre{0, 0};
    Vec2 size{0, 0};
};
std::optional<HudRect> TouchRectOf(Scene& scene, const Button& button);

}  // namespace rm
