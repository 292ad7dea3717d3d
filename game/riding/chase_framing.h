#pragma once
// How the chase camera frames the body the player rides: a cycle wants the
// camera close, a jet ski low and further back, a truck higher and further
// back than the car it replaces. Whatever hands the ride to a body applies
// its framing; a body without one keeps the camera's own.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class ChaseCamera;

class ChaseFraming : public Behaviour {
public:
    float height = 2.5f;
    float distance = 6.0f;
    float lookHeight = 1.0f;

    void ApplyTo(ChaseCamera& camera) const;

    static void Describe(TypeInfo<ChaseFraming>& t) {
        t.field("height", &ChaseFraming::height)
            .field("distance", &ChaseFraming::distance)
            .field("lookHeight", &ChaseFraming::lookHeight);
    }
};

}  // namespace rm
