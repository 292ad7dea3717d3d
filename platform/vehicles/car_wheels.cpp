/*
 * Poses the drawn wheels each frame from the body's forward velocity and the CarController's
 * steering, writing nothing back to either.
 */
#include "platform/vehicles/car_wheels.h"

#include <cmath>

#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicles/car_controller.h"

namespace rm {

void CarWheels::Update() {
    const SceneObject* v = vehicle.get();
    if (!v) return;
    const auto* rb = v->GetComponent<RigidBody>();
    const auto* car = v->GetComponent<CarController>();
    if (rb && radius > 0.0f) {
        const float fwd = glm::dot(rb->velocity(), v->transform().forward());
        // Rolling without slip: 3.8 units/s on a 0.38 radius is 10 radians, about 573 degrees, per
        // second. The wrap keeps the angle small enough for float precision.
        roll_ = std::fmod(roll_ + glm::degrees(fwd / radius) * deltaTime(), 360.0f);
    }
    for (const ObjectRef& w : rolling)
        if (SceneObject* o = w.get()) o->transform().SetLocalEulerAngles(Vec3(roll_, 0, 0));
    const float yaw = car ? car->steering * maxSteer : 0.0f;
    // Both loops overwrite the full local rotation, so an object in both lists ends up with its
    // yaw alone.
    for (const ObjectRef& w : steering)
        if (SceneObject* o = w.get()) o->transform().SetLocalEulerAngles(Vec3(0, yaw, 0));
}

void CarWheels::Describe(TypeInfo<CarWheels>& t) {
    t.field("vehicle", &CarWheels::vehicle)
        .field("rolling", &CarWheels::rolling)
        .field("steering", &CarWheels::steering)
        .field("radius", &CarWheels::radius)
        .field("maxSteer", &CarWheels::maxSteer);
}

}  // namespace rm
