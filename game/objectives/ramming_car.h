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
// steering toward it, easing off while the target is well to one side and
// backing round when it is close by and off its nose. With no target set it
// goes for the vehicle tagged "myCar". Switched off, it lets go of the
// controls. With a back-off time, a car that has hit its target reverses
// that long before it charges again, so it rams again and again instead of
// pushing once against a pinned vehicle.
class RammingDriver : public Behaviour {
public:
    ObjectRef target;
    float throttle = 1.0f;
    float fullSteerAngle = 30.0f;  // degrees off the target that steer fully
    float backOff = 0.0f;          // seconds of reversing after a hit; 0 keeps pushing

    void FixedUpdate() override;
    void OnCollisionEnter(const Contact& c) override;
    void OnEnabledChanged() override;

    static void Describe(TypeInfo<RammingDriver>& t) {
        t.field("target", &RammingDriver::target)
            .field("throttle", &RammingDriver::throttle)
            .field("fullSteerAngle", &RammingDriver::fullSteerAngle)
            .field("backOff", &RammingDriver::backOff);
    }

private:
    float backingFor_ = 0.0f;
};

}  // namespace rm
