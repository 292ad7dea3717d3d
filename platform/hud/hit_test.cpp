/*
 * Finds the HUD item under a point by casting a ray from each orthographic camera, deepest first,
 * through the scene tree. HitTestHud builds the ray for a camera, Walk visits the tree with it and
 * keeps the best candidate so far, and HitDistance intersects it with an item's flat rectangle.
 * The first camera whose ray meets something ends the search.
 */
#include "platform/hud/hit_test.h"

#include <cmath>
#include <vector>

#include "platform/hud/button.h"
#include "platform/hud/canvas.h"
#include "platform/hud/hud_image.h"
#include "platform/hud/hud_space.h"
#include "platform/hud/input_field.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"

namespace rm {

namespace {

struct Ray {
    Vec3 origin;
    Vec3 dir;
    float nearClip, farClip;
};

struct Best {
    HudHit hit;
    float distance = 0;
};

// Distance along the ray to where it crosses the item's picture, or a
// negative number for a miss.
float HitDistance(const SceneObject& obj, Vec2 area, const Ray& ray) {
    const Mat4& m = obj.transform().localToWorld();
    // A singular matrix has no inverse, so this test has to come before glm::inverse.
    if (std::fabs(glm::determinant(glm::mat3(m))) < 1e-12f) return -1;   // scaled to nothing
    const Mat4 inv = glm::inverse(m);
    const Vec3 o = Vec3(inv * Vec4(ray.origin, 1));
    // The 0 keeps translation out of the direction. It is not renormalised, so t keeps the world
    // ray's scale: an item scaled by 2 halves o and d alike, and distances compare between items
    // and with the clip planes.
    const Vec3 d = Vec3(inv * Vec4(ray.dir, 0));
    if (std::fabs(d.z) < 1e-9f) return -1;
    const float t = -o.z / d.z;
    const Vec3 p = o + d * t;
    if (std::fabs(p.x) > area.x * 0.5f || std::fabs(p.y) > area.y * 0.5f) return -1;
    if (t < ray.nearClip || t > ray.farClip) return -1;
    return t;
}

void Walk(SceneObject& obj, bool underCanvas, const Ray& ray, Best& best) {
    if (!obj.activeInHierarchy()) return;
    if (auto* c = obj.GetComponent<Canvas>()) {
        if (!c->enabled()) return;
        underCanvas = true;
    }
    if (underCanvas) {
        Button* b = obj.GetComponent<Button>();
        if (b && !b->enabled()) b = nullptr;
        InputField* f = obj.GetComponent<InputField>();
        if (f && !f->enabled()) f = nullptr;
        const Image* panel = obj.GetComponent<Image>();
        const bool blocks = panel && panel->enabled() && panel->blocksTouches;
        if (b || f || blocks) {
            Vec2 area = PictureSize(obj);
            // One positive side is enough for the button's own size to replace the picture's, both
            // sides together.
            if (b && (b->size.x > 0 || b->size.y > 0)) area = b->size;
            const float t = HitDistance(obj, area, ray);
            // Later in the scene draws on top, so it wins ties.
            if (t >= 0 && (!best.hit || t <= best.distance)) {
                best.hit = HudHit{&obj, b, f};
                best.distance = t;
            }
        }
    }
    for (Transform* ch : obj.transform().children()) Walk(ch->gameObject(), underCanvas, ray, best);
}

}  // namespace

HudHit HitTestHud(Scene& scene, Vec2 hudPoint) {
    // Kept between calls: keys ask this of several buttons, and the focus every drawn frame.
    thread_local std::vector<Camera*> cameras;
    CollectCameras(scene, cameras);
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera& cam = **it;
        if (!cam.orthographic) continue;
        const Transform& t = cam.gameObject().transform();
        // At orthographicSize 5 HUD units map one to one; at 10 the point (2, 1) becomes (4, 2).
        const Vec2 q = hudPoint * (cam.orthographicSize / (kHudHeight * 0.5f));
        const Ray ray{t.position() + t.right() * q.x + t.up() * q.y, t.forward(), cam.nearClip, cam.farClip};
        Best best;
        for (SceneObject* root : scene.roots()) Walk(*root, false, ray, best);
        if (best.hit) return best.hit;
    }
    return {};
}

}  // namespace rm
