#pragma once
// A cycle rider's legs that follow the pedals: put it on the seat object
// beside the rider figure ("cycle" pose) and give it the two pedals; each
// frame every leg bends at the knee so the foot rests on its pedal, the
// knee forward of the line from hip to foot, as a rider pedals.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class PedallingLegs : public Behaviour {
public:
    ObjectRef rightPedal, leftPedal;

    void Update() override;

    static void Describe(TypeInfo<PedallingLegs>& t);

private:
    struct Leg {
        ObjectRef pedal, thigh, shin, shoe;
    };
    bool Found();
    // `toSeat` takes world points into the seat's frame.
    void Pose(const Leg& leg, float side, const Mat4& toSeat) const;
    Leg legs_[2];
    bool looked_ = false;
};

}  // namespace rm
