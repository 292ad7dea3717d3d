#pragma once
// Knock-back and boost on the player's vehicle: "force" objects push it
// sideways, an aligned "force" pad shoots it forward, and "slow" zones slow
// the whole game down for a moment.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class force : public Behaviour {
public:
    void OnCollisionEnter(const Contact& c) override;
    void OnTriggerEnter(const Contact& c) override;
    void wait();

    static void Describe(TypeInfo<force>& t) { t.op("wait", &force::wait); }
};

// Whether a yaw (degrees, 0 to 360) lies within 10 degrees of a main direction.
bool AlignedForBoost(float yaw);

}  // namespace rm
