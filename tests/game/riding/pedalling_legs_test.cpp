#include <gtest/gtest.h>

#include <string>

#include "game/riding/pedalling_legs.h"
#include "game/riding/rider_figure.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

// A seated rider on a cycle whose crank turns: at every angle each foot
// rests on its pedal and each leg stays joined at the knee, hip to foot.
TEST(PedallingLegs, FeetStayOnThePedalsAndLegsJoinedAsTheCrankTurns) {
    TestWorld w;
    SceneObject& cycle = w.make("Cycle");
    cycle.transform().SetEulerAngles({0, 70, 0});   // any heading
    SceneObject& seat = w.make("RiderSeat", &cycle);
    seat.transform().SetLocalPosition({0, 0.36f, -0.38f});
    SceneObject& crank = w.make("Crank", &cycle);
    crank.transform().SetLocalPosition({0, -0.12f, -0.05f});
    SceneObject& right = w.make("PedalR", &crank);
    right.transform().SetLocalPosition({0.15f, -0.17f, 0});
    SceneObject& left = w.make("PedalL", &crank);
    left.transform().SetLocalPosition({-0.15f, 0.17f, 0});
    seat.AddComponent<RiderFigure>()->pose = "cycle";
    auto* legs = seat.AddComponent<PedallingLegs>();
    legs->rightPedal = right.ref();
    legs->leftPedal = left.ref();
    w.frame();

    Transform* figure = seat.transform().Find("Rider");
    ASSERT_NE(figure, nullptr);
    for (float angle = 0; angle < 360; angle += 30) {
        crank.transform().SetLocalEulerAngles({angle, 0, 0});
        w.frame();
        for (const char* side : {"Right", "Left"}) {
            SCOPED_TRACE(std::string(side) + " at " + std::to_string(angle));
            const Transform* thigh = figure->Find(std::string(side) + "Thigh");
            const Transform* shin = figure->Find(std::string(side) + "Shin");
            const Transform* shoe = figure->Find(std::string(side) + "Shoe");
            ASSERT_TRUE(thigh && shin && shoe);
            // The thigh is a box along its z, the shin along its y: their ends, in the seat's frame.
            const Vec3 kneeFromThigh = thigh->localPosition() + thigh->localRotation() * Vec3(0, 0, thigh->localScale().z * 0.5f);
            const Vec3 kneeFromShin = shin->localPosition() + shin->localRotation() * Vec3(0, shin->localScale().y * 0.5f, 0);
            EXPECT_LT(glm::length(kneeFromThigh - kneeFromShin), 1e-3f) << "joined at the knee";
            EXPECT_GT(kneeFromThigh.z, thigh->localPosition().z) << "the knee forward of the hip";
            const Vec3 pedal = (std::string(side) == "Right" ? right : left).transform().position();
            EXPECT_LT(glm::length(shoe->position() - pedal), 0.12f) << "the foot on its pedal";
        }
    }
}

}  // namespace
}  // namespace rm::test
