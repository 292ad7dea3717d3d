#pragma once
// What one body of the player's vehicle root asks of the ride while it is
// the body that rides: the motorbike controller's settings (the ice-cream
// cycle is slower and gentler than the motorbike, the jet ski floats on its
// water). The vehicle choice applies the tuning of the body it switches on;
// a body without one rides on the root's authored settings.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class MotorbikeController;

class RideTuning : public Behaviour {
public:
    // The motorbike controller's settings, with its meanings and units.
    float enginePower = 30.0f;
    float topSpeed = 45.0f;
    float boostFactor = 1.4f;
    float turnRadiusSlow = 3.0f;
    float turnRadiusFast = 18.0f;
    float maxLean = 35.0f;
    float wheelBase = 1.4f;
    float rideHeight = 0.5f;
    float grip = 0.85f;
    bool floatOnWater = false;
    float waterHeight = 0.0f;
    ObjectRef visual;  // the drawn part that leans; empty: this body's child "visual"

    void ApplyTo(MotorbikeController& bike) const;

    static void Describe(TypeInfo<RideTuning>& t);
};

}  // namespace rm
