#pragma once
// Brings a jet ski's hull back level after a stunt has tilted it: once no
// rotation tween runs on its object, the object's local rotation eases back
// to none, so the rider does not race on nose-down after a jump.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class HullTrim : public Behaviour {
public:
    float rate = 3.0f;  // share of the tilt taken out per second (exponential)
    float tilt = 0.0f;  // read back: the hull's tilt off level this frame, degrees

    void Update() override;

    static void Describe(TypeInfo<HullTrim>& t) { t.field("rate", &HullTrim::rate).field("tilt", &HullTrim::tilt); }
};

}  // namespace rm
