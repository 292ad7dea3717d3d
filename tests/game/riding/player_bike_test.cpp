#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/hud/button.h"
#include "platform/physics/collider.h"
#include "platform/vehicles/motorbike_controller.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

// The player's motorbike as the square street authors it, ridden through
// its buttons: hard on the throttle, the boost and the brake, and over a
// kerb, its nose never lifts into a wheelie nor dives into a flip.
TEST(PlayerBike, NoWheelieOrFlipUnderThrottleBoostBrakeOrAKerb) {
    TestWorld w;
    ASSERT_TRUE(w.load("tests/riding/scenes/SquareStreet.json", 0));
    w.engine().SetFixedStep(0.03f);
    SceneObject* bike = w.find("PlayerBike");
    ASSERT_NE(bike, nullptr);
    SceneObject& kerb = w.make("Kerb");
    kerb.transform().SetPosition({0, 0.07f, 45});
    kerb.AddComponent<BoxCollider>()->size = {12, 0.14f, 0.5f};
    float worstPitch = 0, worstRoll = 0;
    auto ride = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            w.frame();
            const Vec3 fwd = bike->transform().forward();
            worstPitch = std::max(worstPitch, std::abs(glm::degrees(std::asin(std::clamp(fwd.y, -1.0f, 1.0f)))));
            worstRoll = std::max(worstRoll, std::abs(glm::degrees(std::asin(std::clamp(bike->transform().right().y, -1.0f, 1.0f)))));
        }
    };
    auto button = [&](const char* name) { return w.find(name)->GetComponent<Button>(); };
    button("Forward")->Press();
    ride(120);
    ASSERT_GT(w.find("Shift")->transform().localScale().x, 0.0f) << "the boost shows above 35";
    button("Shift")->Press();
    ride(150);
    EXPECT_GT(bike->GetComponent<MotorbikeController>()->speed(), 60.0f) << "boosted";
    button("Shift")->Release();
    button("Backward")->Press();   // full brake from a boosted top speed
    ride(120);
    button("Backward")->Release();
    ride(60);
    const float z = bike->transform().position().z;
    EXPECT_GT(z, 50.0f) << "over the kerb at z 45";
    std::printf("worst pitch %.2f°, worst roll %.2f°\n", worstPitch, worstRoll);
    EXPECT_LT(worstPitch, 5.0f);
    EXPECT_LT(worstRoll, 2.0f) << "the body stays upright; only the drawn bike leans";
    EXPECT_TRUE(bike->GetComponent<MotorbikeController>()->grounded);
}

}  // namespace
}  // namespace rm::test
