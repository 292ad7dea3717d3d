#pragma once
// The ice-cream cycle rides without vehicle physics: while its buttons are
// held it rolls forward at a walking pace and turns a fixed angle a frame,
// its wheels spinning only while it turns. A held button lets go when it can
// no longer be touched, and everything lets go when the cycle's controls are
// switched off or the window loses the player's attention.
#include "game/riding/press_holder.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class CapsuleManController1 : public Behaviour {
public:
    bool move1 = false, left1 = false, right1 = false;
    // Overwritten every frame before use; authored values have no effect.
    float speed = 0.0f, speed1 = 0.0f;

    void movedown() { Hold(move1, moveBy_); }
    void moveup() { LetGo(move1, moveBy_); }
    void leftdown() { Hold(left1, leftBy_); }
    void leftup() { LetGo(left1, leftBy_); }
    void rightdown() { Hold(right1, rightBy_); }
    void rightup() { LetGo(right1, rightBy_); }
    Routine DialogTimer();

    void Update() override;
    void OnEnabledChanged() override;
    void OnActiveChanged(bool active) override;
    void OnFocusLost() override { LetGoOfEverything(); }

    static void Describe(TypeInfo<CapsuleManController1>& t);

private:
    static void Hold(bool& held, PressHolder& by) {
        held = true;
        by.Take();
    }
    static void LetGo(bool& held, PressHolder& by) {
        held = false;
        by.Clear();
    }
    void LetGoOfEverything();
    void SpinWheels();
    PressHolder moveBy_, leftBy_, rightBy_;
};

}  // namespace rm
