/*
 * Maps between window pixels and HUD space, builds camera matrices, gathers the cameras that draw
 * and tells how large an object's picture is. Both mappings take their scale from the screen's
 * height and use it for x and y alike, so shapes keep their proportions and a wider screen just
 * shows more HUD units.
 */
#include "platform/hud/hud_space.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/hud/hud_image.h"
#include "platform/hud/input_field.h"
#include "platform/hud/sprite_animation.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"

namespace rm {

Vec2 ScreenToHud(Vec2 pixel, Vec2 screen) {
    // Without a height there is no scale to divide by, so the centre is returned.
    if (screen.y <= 0) return {0, 0};
    const float unitsPerPixel = kHudHeight / screen.y;
    // On a 1920x1080 screen, pixel (1920, 0) becomes (960 / 108, 540 / 108), about (8.89, 5): the
    // top-right corner.
    return {(pixel.x - screen.x * 0.5f) * unitsPerPixel, (screen.y * 0.5f - pixel.y) * unitsPerPixel};
}

Vec2 HudToScreen(Vec2 hud, Vec2 screen) {
    const float pixelsPerUnit = screen.y / kHudHeight;
    return {screen.x * 0.5f + hud.x * pixelsPerUnit, screen.y * 0.5f - hud.y * pixelsPerUnit};
}

Mat4 CameraViewMatrix(const SceneObject& cam) {
    const Transform& t = cam.transform();
    // Built from position and rotation alone, so a scale on the camera's object does not stretch
    // the view.
    Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // OpenGL's eye looks down -z; ours looks down +z.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 CameraProjection(const Camera& c, float aspect) {
    const float nearClip = std::max(c.nearClip, 1e-4f);
    // Far stays beyond near, so the depth range is never empty: clips of 0 and 0 become 0.0001 and
    // 0.0011.
    const float farClip = std::max(c.farClip, nearClip + 1e-3f);
    if (c.orthographic) {
        const float h = c.orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(std::clamp(c.fieldOfView, 1.0f, 179.0f)), aspect, nearClip, farClip);
}

namespace {
void Walk(SceneObject& obj, std::vector<Camera*>& out) {
    if (!obj.activeInHierarchy()) return;
    for (const auto& c : obj.components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) out.push_back(cam);
    for (Transform* ch : obj.transform().children()) Walk(ch->gameObject(), out);
}
}  // namespace

void CollectCameras(Scene& scene, std::vector<Camera*>& out) {
    out.clear();
    for (SceneObject* root : scene.roots()) Walk(*root, out);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Vec2 PictureSize(const SceneObject& obj) {
    // The order matters for an object with several of these: the first kind found gives the size.
    if (auto* i = obj.GetComponent<Image>()) return i->size;
    if (auto* s = obj.GetComponent<ClippedSprite>()) return s->size;
    if (auto* a = obj.GetComponent<SpriteAnimation>()) return a->size;
    if (auto* f = obj.GetComponent<InputField>()) return f->size;
    return {1, 1};
}

}  // namespace rm
