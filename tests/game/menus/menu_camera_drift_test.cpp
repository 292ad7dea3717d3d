// The main menu's backdrop camera: it swings about the vehicle on show and
// keeps looking at it, holds still while game time is frozen, and stays put
// with nothing to look at.
#include <gtest/gtest.h>

#include <cmath>

#include "game/menus/menu_camera_drift.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

struct DriftWorld {
    TestWorld w;
    SceneObject& target = w.make("ShowPoint");
    SceneObject& camera = w.make("ShowCamera");
    MenuCameraDrift* drift = nullptr;

    explicit DriftWorld(bool withTarget = true) {
        target.transform().SetPosition({0, 1, 0});
        camera.transform().SetPosition({0, 3, -10});
        drift = camera.AddComponent<MenuCameraDrift>();
        if (withTarget) drift->target = ObjectRef(&target);
        drift->swing = 10;
        drift->period = 20;
    }
    Vec3 at() { return camera.transform().position(); }
    // Degrees the camera stands round from where it was authored.
    float angle() {
        const Vec3 arm = at() - Vec3(0, 1, 0);
        return glm::degrees(std::atan2(-arm.x, -arm.z));
    }
};

TEST(MenuCameraDrift, SwingsToAndFroAboutTheTargetLookingAtIt) {
    DriftWorld d;
    d.w.frame();
    const float radius = glm::length(d.at() - Vec3(0, 1, 0));
    float widest = 0;
    bool bothWays[2] = {false, false};
    for (int step = 0; step < 24; ++step) {
        d.w.seconds(1.0f);
        const float a = d.angle();
        widest = std::max(widest, std::fabs(a));
        bothWays[a > 0 ? 1 : 0] = bothWays[a > 0 ? 1 : 0] || std::fabs(a) > 5;
        EXPECT_NEAR(glm::length(d.at() - Vec3(0, 1, 0)), radius, 1e-3f);
        EXPECT_NEAR(d.at().y, 3.0f, 1e-4f);
        const Vec3 toTarget = glm::normalize(Vec3(0, 1, 0) - d.at());
        EXPECT_GT(glm::dot(d.camera.transform().forward(), toTarget), 0.9999f);
    }
    EXPECT_LE(widest, 10.0f + 1e-3f);
    EXPECT_GT(widest, 9.0f);
    EXPECT_TRUE(bothWays[0] && bothWays[1]);
}

TEST(MenuCameraDrift, HoldsStillWhileTimeIsFrozen) {
    DriftWorld d;
    d.w.frame();
    d.w.seconds(3.0f);
    const Vec3 before = d.at();
    d.w.engine().SetTimeScale(0);
    d.w.frame(120);
    EXPECT_EQ(d.at(), before);
}

TEST(MenuCameraDrift, WithNothingToLookAtItStaysWhereItWasPut) {
    DriftWorld d(false);
    d.w.frame();
    d.w.seconds(5.0f);
    EXPECT_EQ(d.at(), Vec3(0, 3, -10));
}

}  // namespace
}  // namespace rm
