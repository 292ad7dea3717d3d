#pragma once
// A chaser that walks at the player's vehicle; on contact it seizes the
// vehicle, plays its attack and ends the run in game over a second later.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class attack : public Behaviour {
public:
    ObjectRef Target;   // what it walks at
    float speed = 3;    // units per second; set to 3 when it starts
    bool check = false;  // it has seized the vehicle

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Contact& c) override;
    void wait();

    static void Describe(TypeInfo<attack>& t) {
        t.field("Target", &attack::Target).field("speed", &attack::speed).field("check", &attack::check)
            .op("wait", &attack::wait);
    }
};

}  // namespace rm
