/*
 * Computes texture offsets from the absolute clock instead of adding up frame steps, so no error
 * builds up and a late starter matches the others.
 */
#include "game/objectives/texture_scrollers.h"

#include "platform/engine/engine.h"
#include "platform/hud/hud_image.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

float GameTime(const Engine& e) { return static_cast<float>(e.clock().time()); }

}  // namespace

void Parallax::Update() {
    // At speed 0.5 and start 0, three seconds give 1.5. Only x is written; y keeps its authored
    // value.
    offset.x = start + GameTime(engine()) * speed;
    if (Image* img = gameObject().GetComponent<Image>()) img->textureOffset = offset;
}

void repeattex::Start() { rend = gameObject().ref(); }

void repeattex::Update() {
    offset = GameTime(engine()) * scrollSpeed;
    const SceneObject* holder = rend.get();
    MeshRenderer* r = holder ? holder->GetComponent<MeshRenderer>() : nullptr;
    if (r && r->enabled()) r->material().textureOffset = Vec2(0, -offset);
}

}  // namespace rm
