// A rotation tween turns on from the angles the object was set with, so a
// swing beyond a quarter turn goes the way its numbers say.
#include <gtest/gtest.h>

#include "platform/tween/tweener.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

TEST(RotationStart, SwingsBetweenAnglesPastAQuarterTurn) {
    TestWorld w;
    Tweener tw;
    SceneObject& o = w.make("Gate");
    // Read back from its rotation, -100 would be 280 with y and z half turned.
    o.transform().SetLocalEulerAngles({-100, 0, 0});
    tw.RotateTo(o, {{"x", -160}, {"time", 1}, {"easetype", "linear"}, {"islocal", true}});
    tw.Advance(0.5f);
    const Quat half = QuatFromEulerDegrees({-130, 0, 0});
    EXPECT_GT(std::fabs(glm::dot(o.transform().localRotation(), half)), 0.99999f);
    tw.Advance(0.5f);
    // And back from where the last tween left it.
    tw.RotateTo(o, {{"x", -100}, {"time", 1}, {"easetype", "linear"}, {"islocal", true}});
    tw.Advance(0.5f);
    EXPECT_GT(std::fabs(glm::dot(o.transform().localRotation(), half)), 0.99999f);
    // A speed covers the angles as set: 60 degrees at 60 a second.
    tw.RotateTo(o, {{"x", -70}, {"speed", 60}, {"easetype", "linear"}, {"islocal", true}});
    tw.Advance(0.25f);
    EXPECT_GT(std::fabs(glm::dot(o.transform().localRotation(), QuatFromEulerDegrees({-115, 0, 0}))), 0.99999f);
}

}  // namespace
}  // namespace rm
