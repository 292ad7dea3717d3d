/*
 * Moves the cycle from three held flags, each paired with a PressHolder that remembers which
 * button set it. The buttons only set and clear the flags; the motion happens in Update, which
 * first drops the holds that were lost and then rolls and turns. Rolling moves the object found by
 * name, while turning rotates the object this component sits on.
 */
#include "game/riding/ice_cream_cycle.h"

#include <utility>

#include "platform/media/audio_source.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

constexpr float kRollSpeed = 2.0f;       // units per second
// At 60 frames a second this comes to 48 degrees a second, at 30 frames to 24.
constexpr float kTurnPerFrame = 0.8f;    // degrees, so the rate follows the frame rate
constexpr float kWheelSpin = 150.0f;     // degrees per second for each held turn
constexpr const char* kCycle = "ice cram cycle";
constexpr const char* kWheels[] = {"Plane033", "Plane034"};

}  // namespace

// Reads speed1, so Update must set it before calling this. A wheel that is not found is skipped.
void CapsuleManController1::SpinWheels() {
    for (const char* name : kWheels)
        if (SceneObject* w = Find(name)) w->transform().Rotate({speed1 * deltaTime(), 0, 0});
}

void CapsuleManController1::LetGoOfEverything() {
    LetGo(move1, moveBy_);
    LetGo(left1, leftBy_);
    LetGo(right1, rightBy_);
}

// Only switching off acts. The flags are then already clear when the controls come back, so the
// cycle stands still until a new press.
void CapsuleManController1::OnEnabledChanged() {
    if (!enabled()) LetGoOfEverything();
}

void CapsuleManController1::OnActiveChanged(bool active) {
    if (!active) LetGoOfEverything();
}

void CapsuleManController1::Update() {
    // The pairs hold pointers so that the loop changes the members themselves. It runs ahead of
    // the motion, so a lost hold no longer moves the cycle in this frame; Lost clears the holder
    // itself, which leaves just the flag to reset.
    for (auto [held, by] : {std::pair{&move1, &moveBy_}, std::pair{&left1, &leftBy_}, std::pair{&right1, &rightBy_}})
        if (*held && by->Lost()) *held = false;
    speed = kRollSpeed;
    speed1 = kWheelSpin;
    if (move1) {
        if (SceneObject* c = Find(kCycle)) c->transform().Translate(c->transform().forward() * (speed * deltaTime()));
    }
    if (right1) {
        if (SceneObject* c = Find(kCycle))
            if (auto* anim = c->GetComponent<Animation>()) anim->Play("Ice cream Cycle");
        transform().Rotate({0, kTurnPerFrame, 0});
        SpinWheels();
    }
    if (left1) {
        transform().Rotate({0, -kTurnPerFrame, 0});
        SpinWheels();
    }
}

Routine CapsuleManController1::DialogTimer() {
    co_await Wait(5.0f);
    if (SceneObject* f = Find("Farmer Animation"))
        if (auto* anim = f->GetComponent<Animation>()) anim->Play("Take 001");
    co_await Wait(8.0f);
}

void CapsuleManController1::Describe(TypeInfo<CapsuleManController1>& t) {
    t.field("move1", &CapsuleManController1::move1)
        .field("left1", &CapsuleManController1::left1)
        .field("right1", &CapsuleManController1::right1)
        .field("speed", &CapsuleManController1::speed)
        .field("speed1", &CapsuleManController1::speed1)
        .op("movedown", &CapsuleManController1::movedown)
        .op("moveup", &CapsuleManController1::moveup)
        .op("leftdown", &CapsuleManController1::leftdown)
        .op("leftup", &CapsuleManController1::leftup)
        .op("rightdown", &CapsuleManController1::rightdown)
        .op("rightup", &CapsuleManController1::rightup)
        .op("DialogTimer", &CapsuleManController1::DialogTimer);
}

}  // namespace rm
