#pragma once
// A rider on a vehicle, built of primitives when it starts: put it on the
// part of the vehicle that leans (a motorbike's "visual") at the seat, and
// the rider leans with the bike. `pose` "bike" crouches over the tank with
// the feet on the pegs; "cycle" sits up with the feet down at the pedals.
// Any scene gets a rider from one component, so no scene repeats the parts.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class RiderFigure : public Behaviour {
public:
    std::string pose = "bike";
    Color jacket{0.85f, 0.15f, 0.12f, 1};
    Color helmet{0.95f, 0.95f, 0.95f, 1};
    Color trousers{0.15f, 0.17f, 0.22f, 1};
    Color skin{0.93f, 0.75f, 0.6f, 1};

    void Start() override;

    static void Describe(TypeInfo<RiderFigure>& t);
};

}  // namespace rm
