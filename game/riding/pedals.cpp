#include "game/riding/pedals.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicles/motorbike_controller.h"

namespace rm {
namespace {

constexpr float kCrankTarget = 108000.0f;   // 300 turns: one loop lasts 540 s at 200°/s
constexpr float kCrankRate = 200.0f;
constexpr float kStopsBelow = 0.3f;
constexpr float kCheckEvery = 0.5f;
constexpr float kPedalRoll = -178.826f;

// The crank's loop length for a speed: 300°/s from 10 to 20, else 480°/s.
float LoopSeconds(float speed) { return speed > 10.0f && speed < 20.0f ? 360.0f : 225.0f; }

}  // namespace

void LoopRotate_X::Start() {
    engine().tweens().RotateTo(gameObject(), {{"x", kCrankTarget}, {"speed", kCrankRate}, {"easetype", "linear"},
                                              {"looptype", "loop"}, {"islocal", true}});
    rotate_round();
}

void LoopRotate_X::rotate_round() {
    Tweener& tw = engine().tweens();
    if (speed < kStopsBelow) {
        tw.Pause(gameObject());
    } else {
        // Below 10 the crank keeps the last rate it was given.
        if (!(speed > 0.0f && speed < 10.0f)) tw.SetDuration(gameObject(), LoopSeconds(speed));
        tw.Resume(gameObject());
    }
    Invoke("rotate_round", kCheckEvery);
}

void LoopRotate_X::Update() {
    if (speed < kStopsBelow) engine().tweens().Pause(gameObject());
}

void LoopRotate_X::Describe(TypeInfo<LoopRotate_X>& t) {
    t.field("speed", &LoopRotate_X::speed).op("rotate_round", &LoopRotate_X::rotate_round);
}

void bicycle_p_control::Start() {
    SceneObject* p = pedal.get();
    if (!p) return;
    p->AddComponent<LoopRotate_X>();
    spinner_ = p->ref();
}

void bicycle_p_control::Update() {
    const auto* bike = gameObject().GetComponent<MotorbikeController>();
    SceneObject* p = spinner_.get();
    auto* spin = p ? p->GetComponent<LoopRotate_X>() : nullptr;
    if (bike && spin) spin->speed = bike->speedReading;
}

void bicycle_p_control::Describe(TypeInfo<bicycle_p_control>& t) { t.field("pedal", &bicycle_p_control::pedal); }

void pedal_straight::Update() {
    ++i;
    if (i % 5 != 0) return;
    // The quaternion's x and y, read as degrees: within a degree of level.
    const Quat q = glm::normalize(transform().localRotation());
    transform().SetEulerAngles({q.x, q.y, kPedalRoll});
}

}  // namespace rm
