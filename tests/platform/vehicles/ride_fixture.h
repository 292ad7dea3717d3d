/*
 * Sets up the world that the vehicle tests ride in and steps it through time. The constructor lays
 * the road, Bike() adds a ready-to-ride object, Ride() and Body() fetch its parts, and run()
 * advances the frames.
 */
#pragma once
// A long flat road and a bike on it, at the game's fixed step.
#include <string>

#include "platform/physics/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicles/motorbike_controller.h"
#include "tests/support/test_world.h"

namespace rm::test {

class RideWorld {
public:
    RideWorld() {
        w.engine().SetFixedStep(0.03f);
        road = &w.make("Road");
        // The box is 1 thick, so centring it at -0.5 puts the road surface at y = 0.
        road->transform().SetPosition({0, -0.5f, 0});
        road->AddComponent<BoxCollider>()->size = {2000, 1, 2000};
    }

    SceneObject& Bike(const std::string& name = "Bike", const Vec3& at = {0, 0.5f, 0}) {
        SceneObject& o = w.make(name);
        o.transform().SetPosition(at);
        o.AddComponent<RigidBody>()->mass = 150;
        o.AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 1.8f};
        w.make("visual", &o);
        o.AddComponent<MotorbikeController>();
        return o;
    }
    // The object must carry the component, as one made by Bike() does.
    static MotorbikeController& Ride(SceneObject& o) { return *o.GetComponent<MotorbikeController>(); }
    static RigidBody& Body(SceneObject& o) { return *o.GetComponent<RigidBody>(); }

    // Seconds of game time, calling `each` after every frame.
    template <class F>
    void run(float s, F&& each) {
        // Adding 0.5 rounds to the nearest frame; plain truncation would lose one whenever the
        // division lands just below a whole number, such as 49.99.
        const int frames = static_cast<int>(s / w.frameTime() + 0.5f);
        for (int i = 0; i < frames; ++i) {
            w.frame();
            each();
        }
    }
    void run(float s) { run(s, [] {}); }

    TestWorld w;
    SceneObject* road = nullptr;
};

}  // namespace rm::test
