#pragma once
// A computer-driven car that rams the player. Each ram lowers the player's
// shared health, more when the car is fast; at zero the run ends in game
// over. Its driver steers it at the player and sits out while the car is held.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class PlayerHealth : public Behaviour {
public:
    ObjectRef bar;    // the player's health bar, a clipped sprite
    ObjectRef aicar;  // the ramming car: a car controller and a ramming driver
    float carspeed = 0;

    void Update() override;
    void OnTriggerEnter(const Contact& c) override;

    static void Describe(TypeInfo<PlayerHealth>& t) {
        t.field("bar", &PlayerHealth::bar).field("aicar", &PlayerHealth::aicar).field("carspeed", &PlayerHealth::carspeed);
    }
};

// Drives the car controller on its object at the target: full throttle,
// steering toward it. With no target set it goes for the vehicle tagged
// "myCar". Switched off, it lets go of the controls.
class RammingDriver : public Behaviour {
public:
    ObjectRef target;
    float throttle = 1.0f;
    float fullSteerAngle = 30.0f;  // degrees off the target that steer fully

    void FixedUpdate() override;
    void OnEnabledChanged() override;

    static void Describe(TypeInfo<RammingDriver>& t) {
        t.field("target", &RammingDriver::target)
            .field("throttle", &RammingDriver::throttle)
            .field("fullSteerAngle", &RammingDriver::fullSteerAngle);
    }
};

}  // namespace rm
