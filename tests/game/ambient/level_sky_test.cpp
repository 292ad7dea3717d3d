// A level's sky: the named cameras take its colour while its group is on and
// get their own back when it goes off.
#include <gtest/gtest.h>

#include "game/ambient/level_sky.h"
#include "platform/scene/camera.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

const Color kDay{0.45f, 0.68f, 0.95f, 1};
const Color kNight{0.03f, 0.04f, 0.12f, 1};

bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

struct SkyWorld {
    TestWorld w;
    Camera* ride = nullptr;
    SceneObject* group = nullptr;
    LevelSky* sky = nullptr;

    SkyWorld() {
        SceneObject& cam = w.make("RideCamera");
        ride = cam.AddComponent<Camera>();
        ride->background = kDay;
        group = &w.make("Level12");
        sky = group->AddComponent<LevelSky>();
        sky->background = kNight;
        // A name that is gone by now, beside the real camera: skipped, not fatal.
        SceneObject& gone = w.make("OldCamera");
        sky->cameras = {ObjectRef(&cam), ObjectRef(&gone)};
        w.scene().Destroy(gone);
    }
};

TEST(LevelSky, ColoursTheCamerasWhileItsGroupIsOnAndGivesTheirSkyBack) {
    SkyWorld s;
    s.w.frame();
    EXPECT_TRUE(Same(s.ride->background, kNight));  // authored on: the first frame applies it

    s.group->SetActive(false);
    EXPECT_TRUE(Same(s.ride->background, kDay));
    s.group->SetActive(true);
    s.group->SetActive(true);  // switched on twice keeps the day colour to give back
    EXPECT_TRUE(Same(s.ride->background, kNight));
    s.group->SetActive(false);
    EXPECT_TRUE(Same(s.ride->background, kDay));
}

TEST(LevelSky, AGroupSwitchedOffBeforeItsFirstFrameLeavesTheSkyAlone) {
    SkyWorld s;
    s.group->SetActive(false);
    s.w.frame();
    s.w.seconds(1);
    EXPECT_TRUE(Same(s.ride->background, kDay));
}

}  // namespace
}  // namespace rm
