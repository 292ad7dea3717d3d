/*
 * Three independent camera behaviours share no state here: one flips a referenced camera on a
 * call, one replays a sideways step fixed in Start, and one copies an option each frame.
 */
#include "game/riding/camera_rigs.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicles/chase_camera.h"

namespace rm {
namespace {
constexpr float kOrbitStepPerSecond = 2.5f;
}  // namespace

void cameractive::camer() {
    // The flag below flips even when the camera is gone, so the on/off order of presses holds.
    SceneObject* c = cam.get();
    if (check_) {
        if (c) c->SetActive(false);
        check_ = false;
    } else {
        if (c) c->SetActive(true);
        check_ = true;
    }
}

void cameractive::Describe(TypeInfo<cameractive>& t) {
    t.field("cam", &cameractive::cam).field("check", &cameractive::check_).op("camer", &cameractive::camer);
}

void camermovementt::Start() { speed_ = kOrbitStepPerSecond * deltaTime(); }

void camermovementt::Update() {
    transform().Translate(transform().right() * speed_);
    if (const SceneObject* t = target.get()) transform().LookAt(t->transform().position(), kUp);
}

void camermovementt::Describe(TypeInfo<camermovementt>& t) {
    t.field("target", &camermovementt::target).field("speed", &camermovementt::speed_);
}

void RideCameraReach::Update() {
    if (auto* chase = gameObject().GetComponent<ChaseCamera>()) chase->reach = engine().options().cameraDistance;
}

}  // namespace rm
