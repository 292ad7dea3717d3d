#pragma once
// The drawn wheels of a car: they roll with the car's speed and the front
// ones turn with its steering, so the car reads as driven from the chase
// camera. Only the drawing moves; the ride model's wheels are rays.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class CarWheels : public Behaviour {
public:
    ObjectRef vehicle;                 // the object with the car controller and rigid body
    std::vector<ObjectRef> rolling;    // turned about their x axis as the car rolls
    std::vector<ObjectRef> steering;   // turned about their y axis with the steering
    float radius = 0.38f;
    float maxSteer = 30.0f;            // degrees at full lock

    void Update() override;

    static void Describe(TypeInfo<CarWheels>& t);

private:
    float roll_ = 0.0f;                // degrees
};

}  // namespace rm
