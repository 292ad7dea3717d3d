#pragma once
// A prop that turns once to an authored angle on one axis, over an authored
// time or at an authored rate, after an authored delay.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class moveTOO : public Behaviour {
public:
    std::string axis = "y";            // "x", "y" or "z"
    float value = 0;                   // the target angle, degrees
    std::string timeOrSpeed = "time";  // "time": ThatValueTime is seconds; "speed": degrees a second
    float ThatValueTime = 1;
    float delay = 0;

    void Start() override;
    static void Describe(TypeInfo<moveTOO>& t) {
        t.field("axis", &moveTOO::axis)
            .field("value", &moveTOO::value)
            .field("timeOrSpeed", &moveTOO::timeOrSpeed)
            .field("ThatValueTime", &moveTOO::ThatValueTime)
            .field("delay", &moveTOO::delay);
    }
};

}  // namespace rm
