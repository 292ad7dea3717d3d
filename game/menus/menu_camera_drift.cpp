#include "game/menus/menu_camera_drift.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/scene/scene_object.h"

namespace rm {

void MenuCameraDrift::Start() {
    // The target is a point of its own, not the strip the carousel slides,
    // so the camera never chases a sliding vehicle.
    SceneObject* t = target.get();
    ready_ = t != nullptr && period > 0.0f;
    if (!ready_) return;
    pivot_ = t->transform().position() + lookOffset;
    arm_ = gameObject().transform().position() - pivot_;
    clock_ = 0.0f;
}

void MenuCameraDrift::Update() {
    if (!ready_) return;
    // A point of interest moved on purpose (a window turned upright frames
    // the vehicle on show) carries the whole swing with it.
    if (SceneObject* t = target.get()) pivot_ = t->transform().position() + lookOffset;
    clock_ = std::fmod(clock_ + deltaTime(), period);
    const float angle = glm::radians(swing) * std::sin(glm::two_pi<float>() * clock_ / period);
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec3 arm{arm_.x * c + arm_.z * s, arm_.y, -arm_.x * s + arm_.z * c};
    Transform& tr = gameObject().transform();
    tr.SetPosition(pivot_ + arm);
    tr.LookAt(pivot_);
}

}  // namespace rm
