/*
 * Finds the HUD point or rectangle where a touch would press a button. TouchPointOf and
 * TouchRectOf both go through Reach, which projects the button's position through a camera, checks
 * it against the screen edges and asks HitTestHud whether that same button takes the touch there.
 * The overloads differ only in where the screen size and the camera list come from.
 */
#include "platform/hud/reach.h"

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/hud/hit_test.h"
#include "platform/hud/hud_image.h"
#include "platform/hud/hud_space.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace rm {

Vec2 HudPointOf(const Camera& cam, const Vec3& world) {
    const Transform& t = cam.gameObject().transform();
    const Vec3 d = world - t.position();
    // orthographicSize spans half the view's height, so a point that far along the camera's up
    // axis lands on the top edge, kHudHeight / 2. A size of zero or less collapses to the origin
    // instead of dividing by zero.
    const float scale = cam.orthographicSize > 0 ? (kHudHeight * 0.5f) / cam.orthographicSize : 0.0f;
    return Vec2(glm::dot(d, t.right()), glm::dot(d, t.up())) * scale;
}

bool OnScreen(Vec2 hud, Vec2 screenSize) {
    const float halfHeight = kHudHeight * 0.5f;
    // HUD height is fixed and width follows the aspect: 1920x1080 gives 16/9 of halfHeight. A
    // screen of no height counts as square.
    const float halfWidth = screenSize.y > 0 ? halfHeight * screenSize.x / screenSize.y : halfHeight;
    return std::fabs(hud.x) <= halfWidth && std::fabs(hud.y) <= halfHeight;
}

bool Drawn(const SceneObject& o) {
    // A missing component hides nothing; only one that is present and disabled does.
    if (const auto* mr = o.GetComponent<MeshRenderer>(); mr && !mr->enabled()) return false;
    if (const auto* image = o.GetComponent<Image>(); image && !image->enabled()) return false;
    return true;
}

namespace {

struct Reached {
    Vec2 point;
    const Camera* camera;
};

std::optional<Reached> Reach(Scene& scene, const Button& b, Vec2 screenSize, const std::vector<Camera*>& cameras) {
    const SceneObject& o = b.gameObject();
    if (!b.shown() || !Drawn(o)) return std::nullopt;
    // The deepest camera draws on top, so it is the one a touch meets first.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        // HudPointOf scales by orthographicSize, which means nothing for a perspective camera.
        if (!(*it)->orthographic) continue;
        const Vec2 point = HudPointOf(**it, o.transform().position());
        if (!OnScreen(point, screenSize)) continue;
        if (HitTestHud(scene, point).button == &b) return Reached{point, *it};
        // The first camera that has the point on screen decides; a blocked button is not tried
        // through the cameras behind it.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Reached> Reach(Scene& scene, const Button& b, Vec2 screenSize) {
    // Kept between calls: buttons are tested on every key press.
    thread_local std::vector<Camera*> cameras;
    CollectCameras(scene, cameras);
    return Reach(scene, b, screenSize, cameras);
}

Vec2 ScreenOf(const Scene& scene) {
    const ScreenState& s = scene.engine().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

}  // namespace

std::optional<Vec2> TouchPointOf(Scene& scene, const Button& b, Vec2 screenSize) {
    if (const auto r = Reach(scene, b, screenSize)) return r->point;
    return std::nullopt;
}

std::optional<Vec2> TouchPointOf(Scene& scene, const Button& b) { return TouchPointOf(scene, b, ScreenOf(scene)); }

std::optional<Vec2> TouchPointOf(Scene& scene, const Button& b, const std::vector<Camera*>& cameras) {
    if (const auto r = Reach(scene, b, ScreenOf(scene), cameras)) return r->point;
    return std::nullopt;
}

std::optional<HudRect> TouchRectOf(Scene& scene, const Button& b) {
    const auto r = Reach(scene, b, ScreenOf(scene));
    if (!r) return std::nullopt;
    const SceneObject& o = b.gameObject();
    // One positive side is enough to use the button's own size.
    const Vec2 area = b.size.x > 0 || b.size.y > 0 ? b.size : PictureSize(o);
    const Vec3 scale = o.transform().lossyScale();
    const float toHud = r->camera->orthographicSize > 0 ? (kHudHeight * 0.5f) / r->camera->orthographicSize : 0.0f;
    // Mirrored objects have negative scale: 2 wide at -1.5 still measures 3 before toHud.
    return HudRect{r->point, Vec2(std::fabs(area.x * scale.x), std::fabs(area.y * scale.y)) * toHud};
}

}  // namespace rm
