#pragma once
// The cycle's pedals: a crank that spins at a rate picked from the bike's
// speed, checked twice a second, and pedals held upright on the crank.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// Spins its object about local x on one long looping tween: 200° a second
// until the speed passes 10, then 300° between 10 and 20 and 480° beyond.
// Below 0.3 the spin stops at once; it starts again within half a second.
class LoopRotate_X : public Behaviour {
public:
    float speed = 0.0f;

    void Start() override;
    void Update() override;
    void rotate_round();

    static void Describe(TypeInfo<LoopRotate_X>& t);
};

// Gives `pedal` a spinner and feeds it the speed of the motorbike
// controller on this object.
class bicycle_p_control : public Behaviour {
public:
    ObjectRef pedal;

    void Start() override;
    void Update() override;

    static void Describe(TypeInfo<bicycle_p_control>& t);

private:
    ObjectRef spinner_;   // the object the spinner went on
};

// Holds its object at -178.826° about z, every fifth frame.
class pedal_straight : public Behaviour {
public:
    int i = 0;

    void Update() override;

    static void Describe(TypeInfo<pedal_straight>& t) { t.field("i", &pedal_straight::i); }
};

}  // namespace rm
