// Zones that play the level's cut-scene when the player's vehicle rides in:
// who sets them off, when they stay shut, and the stage they move on to.
#include <gtest/gtest.h>

#include "game/levelrun/cut_scene_zone.h"
#include "tests/game/levelrun/level_run_fixture.h"

namespace rm {
namespace {

using test::LevelRun;

void RideInto(LevelRun& run, const char* zone) {
    SceneObject& v = run.obj("Vehicle");
    RaiseContact(run.obj(zone), ContactEvent::TriggerEnter, Contact{&v, &v});
}

TEST(CutSceneZone, PlaysForThePlayersVehicleWhileTheRunIsOpen) {
    struct Case {
        const char* what;
        const char* tag;
        int count;  // the door waits for sub-stage 2
        bool gamewin, time, gameover;
        bool plays;
    };
    const Case cases[] = {
        {"the player's vehicle at the right stage", "myCar", 2, false, false, false, true},
        {"some other car", "Untagged", 2, false, false, false, false},
        {"before the stage change", "myCar", 1, false, false, false, false},
        {"after the win", "myCar", 2, true, false, false, false},
        {"out of time", "myCar", 2, false, true, false, false},
        {"after a crash", "myCar", 2, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRun run(8);
        run.start();
        GameManager& g = run.g();
        run.obj("Vehicle").SetTag(c.tag);
        g.count = c.count;
        g.gamewin = c.gamewin;
        g.time = c.time;
        g.gameover = c.gameover;
        RideInto(run, "TruckZones/Door");
        EXPECT_EQ(run.on("CameraLevel6"), c.plays);
        EXPECT_EQ(run.on("HudCamera"), !c.plays);
        // The vehicle stops where the cut-scene finds it.
        EXPECT_EQ(run.kinematic("Vehicle"), c.plays);
        EXPECT_EQ(g.a, 1);  // the door moves no stage on
    }
}

TEST(CutSceneZone, MovesTheMissionOnOnceAndItsCutSceneLeadsToTheNextSubStage) {
    LevelRun run(8);
    run.start();
    GameManager& g = run.g();
    g.i = 2;  // riding the truck through sub-stage 81
    RideInto(run, "TruckZones/Drop");
    EXPECT_EQ(g.a, 2);
    EXPECT_TRUE(run.on("CameraLevel4"));
    run.w.seconds(4.1f);
    EXPECT_EQ(g.i, 3);
    EXPECT_TRUE(run.on("Level82"));

    // Riding through it again plays nothing and changes no stage.
    g.a = 1;
    RideInto(run, "TruckZones/Drop");
    EXPECT_EQ(g.a, 1);
    EXPECT_FALSE(run.on("CameraLevel3"));
    EXPECT_TRUE(run.obj("TruckZones/Drop").GetComponent<CutSceneZone>()->used);
}

TEST(CutSceneZone, GlowsOnlyWhileItWouldPlay) {
    LevelRun run(8);
    run.start();
    GameManager& g = run.g();
    run.w.frame();
    EXPECT_FALSE(run.on("TruckZones/Door/Glow"));  // waiting for the stage change
    g.count = 2;
    run.w.frame();
    EXPECT_TRUE(run.on("TruckZones/Door/Glow"));
    g.pause = true;
    run.w.frame();
    EXPECT_FALSE(run.on("TruckZones/Door/Glow"));
    g.pause = false;
    RideInto(run, "TruckZones/Door");
    run.w.frame();
    EXPECT_FALSE(run.on("TruckZones/Door/Glow"));  // played: nothing more to come here
}

TEST(CutSceneZone, WithoutTheGameplayControllerNothingHappens) {
    LevelRun run(8);
    run.start();
    run.g().count = 2;
    run.w.scene().Destroy(run.obj("GamePlay"));
    run.w.frame();
    RideInto(run, "TruckZones/Door");
    EXPECT_FALSE(run.kinematic("Vehicle"));
    EXPECT_FALSE(run.obj("TruckZones/Door").GetComponent<CutSceneZone>()->used);
}

}  // namespace
}  // namespace rm
