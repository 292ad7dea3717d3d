#pragma once
// The ice-cream cycle rides without vehicle physics: while its buttons are
// held it rolls forward at a walking pace and turns a fixed angle a frame,
// its wheels spinning only while it turns.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class CapsuleManController1 : public Behaviour {
public:
    bool move1 = false, left1 = false, right1 = false;
    // Overwritten every frame before use; authored values have no effect.
    float speed = 0.0f, speed1 = 0.0f;

    void movedown() { move1 = true; }
    void moveup() { move1 = false; }
    void leftdown() { left1 = true; }
    void leftup() { left1 = false; }
    void rightdown() { right1 = true; }
    void rightup() { right1 = false; }
    Routine DialogTimer();

    void Update() override;

    static void Describe(TypeInfo<CapsuleManController1>& t);

private:
    void SpinWheels();
};

}  // namespace rm
