// A level's start cut: the shots it names are off from its first frame, and a
// name that has gone is skipped.
#include <gtest/gtest.h>

#include "game/ambient/start_cut.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

TEST(StartCut, SwitchesTheNamedShotsOffWhenItsLevelStarts) {
    TestWorld w;
    SceneObject& shot = w.make("LiftCamera");
    SceneObject& kept = w.make("RideCamera");
    SceneObject& gone = w.make("OldShot");
    SceneObject& level = w.make("Level11");
    level.SetActive(false);
    auto* cut = level.AddComponent<StartCut>();
    cut->off = {ObjectRef(&shot), ObjectRef(&gone)};
    w.scene().Destroy(gone);

    w.frame();
    EXPECT_TRUE(shot.activeSelf());  // another level is played: its shot stays

    level.SetActive(true);
    w.frame();
    EXPECT_FALSE(shot.activeSelf());
    EXPECT_TRUE(kept.activeSelf());

    // Switched back on later (the lift coming down): the cut does not fight it.
    shot.SetActive(true);
    w.seconds(1);
    EXPECT_TRUE(shot.activeSelf());
}

}  // namespace
}  // namespace rm
