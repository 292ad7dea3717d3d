/*
 * Drives a car, a following camera, an orbiting camera and a walking agent through simulated time,
 * then checks where they end up. The car tests share CarWorld, which puts a truck and a pad of
 * four buttons into the RideWorld road scene. Input goes in through button presses or controller
 * fields, run() steps the frames, and the test reads speed and transforms afterwards. Worlds are
 * built inside the tests, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/hud/button.h"
#include "platform/media/nav_mesh_agent.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/chase_camera.h"
#include "tests/platform/vehicles/ride_fixture.h"

namespace rm::test {
namespace {

struct CarWorld : RideWorld {
    CarWorld() {
        car = &w.make("Model_Truck");
        car->SetTag("myCar");
        car->transform().SetPosition({0, 0.6f, 0});
        car->AddComponent<RigidBody>()->mass = 1500;
        car->AddComponent<BoxCollider>()->size = {1.8f, 0.8f, 4.0f};
        controller = car->AddComponent<CarController>();
        canvas = &w.make("RideCanvas");
        SceneObject& pad = w.make("Pad", canvas);
        // These names and the RideCanvas/Pad nesting have to match the path that button() builds.
        for (const char* name : {"Accelerate", "Brake", "Left", "Right"}) w.make(name, &pad).AddComponent<Button>();
    }
    Button& button(const char* name) { return *w.find(std::string("RideCanvas/Pad/") + name)->GetComponent<Button>(); }
    SceneObject* car;
    CarController* controller;
    SceneObject* canvas;
};

TEST(Car, OnScreenButtonsDriveAndSteerIt) {
    CarWorld c;
    c.button("Accelerate").Press();
    c.run(3.0f);
    EXPECT_GT(c.controller->speed(), 25.0f);
    EXPECT_GT(c.car->transform().position().z, 10.0f);
    c.button("Right").Press();
    // Accelerate is still held here, so the car steers while moving.
    c.run(1.0f);
    EXPECT_GT(c.car->transform().forward().x, 0.2f);
    c.button("Right").Release();
    c.button("Accelerate").Release();
    c.button("Brake").Press();
    c.run(3.0f);
    // Projecting velocity on the heading gives a signed speed, which works although the car has
    // turned off the z axis.
    EXPECT_LT(glm::dot(RideWorld::Body(*c.car).velocity(), c.car->transform().forward()), 0.0f) << "backing up";
}

TEST(Car, InputFieldsDriveItWithoutTheHud) {
    CarWorld c;
    // With the pad hidden, the fields are the only input left.
    c.canvas->SetActive(false);
    c.controller->throttleInput = 1;
    c.controller->steerInput = -1;
    c.run(3.0f);
    EXPECT_GT(c.controller->speed(), 20.0f);
    EXPECT_LT(c.car->transform().forward().x, -0.2f);
    EXPECT_GT(c.car->transform().up().y, 0.99f);
}

TEST(Car, ButtonsOfAnotherCanvasNameAreNotItsOwn) {
    CarWorld c;
    c.controller->canvasName = "SomeOtherCanvas";
    c.button("Accelerate").Press();
    c.run(1.0f);
    EXPECT_LT(c.controller->speed(), 0.1f);
}

TEST(ChaseCamera, FollowsBehindAndAboveAndStaysWhenCleared) {
    CarWorld c;
    SceneObject& cam = c.w.make("RideCamera");
    auto* chase = cam.AddComponent<ChaseCamera>();
    chase->target = c.car->ref();
    c.controller->throttleInput = 1;
    c.run(3.0f);
    const Vec3 car = c.car->transform().position();
    const Vec3 at = cam.transform().position();
    // The car drives towards +z, so behind it means a smaller z.
    EXPECT_LT(at.z, car.z - 3.0f) << "behind";
    EXPECT_NEAR(at.y, car.y + chase->height, 0.5f);
    EXPECT_GT(glm::dot(cam.transform().forward(), glm::normalize(car - at)), 0.95f) << "looking at it";

    chase->ClearTarget();
    // The throttle is still on and the height changes, so a camera that still followed would move
    // and fail the exact comparison.
    chase->height = 5;
    c.run(1.0f);
    EXPECT_EQ(cam.transform().position(), at);
}

TEST(CameraConfig, OrbitsItsTargetOnlyOnceEnabled) {
    RideWorld r;
    SceneObject& hero = r.w.make("Hero");
    hero.SetTag("myCar");
    SceneObject& cam = r.w.make("man");
    cam.transform().SetPosition({0, 3, -8});
    auto* orbit = cam.AddComponent<CameraConfig>();
    orbit->SetEnabled(false);
    r.run(1.0f);
    EXPECT_EQ(cam.transform().position(), Vec3(0, 3, -8));

    orbit->SetEnabled(true);
    r.run(4.5f);  // 90 degrees at 20 per second
    const Vec3 p = cam.transform().position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 8.0f, 1e-3f);
    EXPECT_NEAR(p.y, 3.0f, 1e-4f);
    // A quarter turn from (0, -8) could end at x = 8 or -8; the sign pins the direction of the
    // orbit.
    EXPECT_NEAR(p.x, -8.0f, 0.1f);
    EXPECT_GT(glm::dot(cam.transform().forward(), glm::normalize(-p)), 0.999f);
}

TEST(NavMeshAgent, WalksToItsDestinationAtItsSpeedOverTheGround) {
    RideWorld r;
    SceneObject& dog = r.w.make("Dog");
    dog.transform().SetPosition({0, 3, 0});
    auto* agent = dog.AddComponent<NavMeshAgent>();
    agent->speed = 2;
    agent->SetDestination({0, 0, 10});
    r.run(1.0f);
    EXPECT_NEAR(dog.transform().position().z, 2.0f, 0.05f);
    EXPECT_NEAR(dog.transform().position().y, 0.0f, 1e-3f) << "on the road";
    // One second at speed 2 leaves 8 of the 10 units.
    EXPECT_NEAR(agent->remainingDistance(), 8.0f, 0.05f);
    EXPECT_GT(dog.transform().forward().z, 0.99f);

    agent->isStopped = true;
    r.run(1.0f);
    EXPECT_NEAR(agent->remainingDistance(), 8.0f, 0.05f);
    agent->isStopped = false;
    // The last 8 units take 4 s, so the spare 2 s also show that it stays at the goal.
    r.run(6.0f);
    EXPECT_NEAR(agent->remainingDistance(), 0.0f, 1e-3f);
    EXPECT_NEAR(dog.transform().position().z, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace rm::test
