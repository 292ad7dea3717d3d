/*
 * Swaps the named cameras' background for this sky's colour and later puts the saved ones back,
 * with applied_ keeping the two steps paired.
 */
#include "game/ambient/level_sky.h"

#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

Camera* CameraOf(const ObjectRef& ref) {
    SceneObject* o = ref.get();
    return o ? o->GetComponent<Camera>() : nullptr;
}

}  // namespace

// A group authored on skips the switch-on call, so the first frame applies it.
void LevelSky::Start() {
    if (gameObject().activeInHierarchy()) Apply();
}

void LevelSky::OnActiveChanged(bool active) {
    if (active) {
        Apply();
    } else {
        Restore();
    }
}

void LevelSky::Apply() {
    // Start and a switch-on can both lead here; a second pass would save the sky's colour as the
    // camera's own.
    if (applied_) return;
    own_.assign(cameras.size(), background);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (Camera* c = CameraOf(cameras[i])) {
            own_[i] = c->background;
            c->background = background;
        }
    }
    applied_ = true;
}

void LevelSky::Restore() {
    if (!applied_) return;
    // The list is public and may have changed length since Apply, so both sizes bound the loop.
    for (std::size_t i = 0; i < cameras.size() && i < own_.size(); ++i) {
        if (Camera* c = CameraOf(cameras[i])) c->background = own_[i];
    }
    applied_ = false;
}

}  // namespace rm
