#include "game/menus/menu_camera_drift.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/scene/scene_object.h"

namespace rm {

void MenuCameraDrift::Start() {
    // The pivot is fixed at the start: the carousel slides the strip the
    // target rides on, and the camera should not chase it.
    SceneObject* t = target.get();
    ready_ = t != nullptr && period > 0.0f;
    if (!ready_) return;
    pivot_ = t->transform().position() + lookOffset;
    arm_ = gameObject().transform().position() - pivot_;
    clock_ = 0.0f;
}

void MenuCameraDrift::Update() {
    if (!ready_) return;
    clock_ = std::fmod(clock_ + deltaTime(), period);
    const float angle = glm::radians(swing) * std::sin(glm::two_pi<float>() * clock_ / period);
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec3 arm{arm_.x * c + arm_.z * s, arm_.y, -arm_.x * s + arm_.z * c};
    Transform& tr = gameObject().transform();
    tr.SetPosition(pivot_ + arm);
    tr.LookAt(pivot_);
}

}  // namespace rm
