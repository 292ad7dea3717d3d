// Closing cut-scenes: camera, speed and clip by level, what the timer leads
// to, level 8's change of vehicle through its stages, and moving on to the
// next level group inside the scene.
#include <gtest/gtest.h>

#include "game/objectives/arrow_handler.h"
#include "platform/hud/hud_items.h"
#include "platform/media/audio_source.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/chase_camera.h"
#include "tests/game/levelrun/level_run_fixture.h"

namespace rm {
namespace {

using test::LevelRun;

// How often the clip's object has been played. The object must exist and carry an Animation, since
// the result is used without a null check.
unsigned Plays(LevelRun& run, const char* clip) { return run.obj(clip).GetComponent<Animation>()->playCount(); }

TEST(ClosingCutScene, CameraSpeedAndClipByLevel) {
    struct Case {
        int level;
        const char* camera;
        // True where showing the cut-scene sets the time scale to 1, false where it leaves the
        // scale as it was.
        bool normalSpeed;
        const char* clip;
    };
    const Case cases[] = {
        {1, "CameraLevel1", true, "Ice cream Cycle With Baby"},  {4, "CameraLevel4", false, "Ice cream Cycle With Baby"},
        {5, "CameraLevel5", false, "Ice cream Cycle With Baby"}, {6, "CameraLevel6", true, "Ice cream Cycle With Baby"},
        {7, "CameraLevel2", true, "Ice cream Cycle With Baby"},  {9, "CameraLevel6", true, "Milk Animation"},
        {10, "CameraLevel5", true, "Milk Animation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelRun run(c.level);
        run.start();
        // Starting slowed down makes the two cases visible: levels 4 and 5 must still be at 0.2
        // afterwards, the others at 1.
        run.w.engine().SetTimeScale(0.2f);
        run.gc().ShowAnimation();
        EXPECT_FALSE(run.on("HudCamera"));
        EXPECT_TRUE(run.on(c.camera));
        EXPECT_FALSE(run.on("RideCamera"));
        EXPECT_EQ(run.w.engine().timeScale(), c.normalSpeed ? 1.0f : 0.2f);
        EXPECT_EQ(Plays(run, c.clip), 1u);
    }
}

TEST(ClosingCutScene, LevelsWithoutACutSceneOnlyLoseTheHudCamera) {
    for (int level : {11, 12}) {
        LevelRun run(level);
        run.start();
        run.gc().ShowAnimation();
        run.w.seconds(7);
        EXPECT_FALSE(run.on("HudCamera"));
        EXPECT_TRUE(run.on("RideCamera"));
        EXPECT_EQ(run.tweens("LevelCompleteDialog") + run.tweens("GameCompleteDialog"), 0);
    }
}

TEST(ClosingCutScene, TheTimerCompletesLevelsOneToSeven) {
    for (int level : {1, 3, 7}) {
        SCOPED_TRACE(level);
        LevelRun run(level);
        run.start();
        run.gc().ShowAnimation();
        // Set after ShowAnimation, which puts levels 1 and 7 back to normal speed and would
        // overwrite an earlier value.
        run.w.engine().SetTimeScale(0.5f);
        run.w.seconds(7.9f);  // four seconds of game time at half speed
        EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);
        // Brings game time from 3.95 s to 4.05 s, across the timer's end.
        run.w.seconds(0.2f);
        EXPECT_EQ(run.tweens("LevelCompleteDialog"), 1);
        EXPECT_TRUE(run.on("HudCamera"));
        // Level 1 keeps the speed it has; the others go back to normal first.
        EXPECT_EQ(run.w.engine().timeScale(), level == 1 ? 0.5f : 1.0f);
    }
}

// These timers run longer, ending between 6.4 s and 6.6 s, and hand the ride back instead of
// opening the completion dialog. The two levels differ in what comes back: level 9 regains the HUD
// camera, while level 10 does not and has its flatbed made kinematic.
TEST(ClosingCutScene, LevelsNineAndTenGoBackToRiding) {
    for (int level : {9, 10}) {
        SCOPED_TRACE(level);
        LevelRun run(level);
        run.start();
        run.gc().ShowAnimation();
        run.w.seconds(6.4f);
        EXPECT_FALSE(run.on("RideCamera"));
        run.w.seconds(0.2f);
        EXPECT_TRUE(run.on("RideCamera"));
        EXPECT_FALSE(run.on(level == 9 ? "CameraLevel6" : "CameraLevel5"));
        EXPECT_TRUE(run.enabled<ArrowHandler>("Vehicle/Bike"));
        EXPECT_EQ(run.kinematic("Model_Trucks_Flatbed"), level == 10);
        EXPECT_EQ(run.on("HudCamera"), level == 9);
        EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);
    }
}

// One run goes through all three cut-scenes in order, as each starts from the state the last one
// left. The field a picks the cut-scene and what its timer leads to, while i follows the
// sub-stage: 2 in Level81, 3 in Level82.
TEST(ClosingCutScene, LevelEightChangesVehicleThroughItsStages) {
    LevelRun run(8);
    run.start();
    GameManager& g = run.g();
    // Held beforehand, so that finding it free after the timer shows that the change of vehicle
    // released it.
    run.obj("Model_Truck").GetComponent<RigidBody>()->SetKinematic(true);

    // First cut-scene: over to sub-stage 81 in the second vehicle.
    run.gc().ShowAnimation();
    EXPECT_TRUE(run.on("CameraLevel6"));
    // Cleared by hand for the same reason: the timer has to switch it back on.
    g.b_IsTimeEnable = false;
    run.w.seconds(4.1f);
    EXPECT_EQ(g.i, 2);
    EXPECT_TRUE(run.on("Level81"));
    EXPECT_FALSE(run.on("Level8"));
    EXPECT_FALSE(run.on("CameraLevel6"));
    EXPECT_TRUE(run.on("RideCamera"));
    EXPECT_TRUE(run.on("HudCamera"));
    EXPECT_TRUE(run.enabled<Canvas>("RideCanvas"));
    EXPECT_TRUE(run.enabled<ArrowHandler>("Model_Truck"));
    EXPECT_FALSE(run.kinematic("Model_Truck"));
    EXPECT_TRUE(g.b_IsTimeEnable);
    // The player's own vehicle stays parked; the truck rides with the car's
    // controls, the chase camera, the guidance arrow and the player's tag.
    EXPECT_TRUE(run.kinematic("Vehicle"));
    // The tag moves along with the ride because cut-scene zones answer only to myCar. Without the
    // swap the truck could not set off the next one.
    EXPECT_EQ(run.obj("Vehicle").tag(), "Untagged");
    EXPECT_EQ(run.obj("Model_Truck").tag(), "myCar");
    EXPECT_TRUE(run.enabled<CarController>("Model_Truck"));
    EXPECT_TRUE(run.on("Model_Truck/TruckArrow"));
    EXPECT_FALSE(run.on("Vehicle/Bike/BikeArrow"));
    EXPECT_FALSE(run.enabled<ArrowHandler>("Vehicle/Bike"));
    EXPECT_FALSE(run.on("Controls/C0"));
    EXPECT_FALSE(run.on("Controls/C1"));
    EXPECT_TRUE(run.on("Controls/C2"));
    // C3 is shown and hidden by its scale rather than by its active state: 1.5 while riding, 0
    // once the level is complete.
    EXPECT_EQ(run.scale("Controls/C3"), 1.5f);
    const auto* chase = run.obj("RideCamera").GetComponent<ChaseCamera>();
    EXPECT_EQ(chase->target.get(), &run.obj("Model_Truck"));
    EXPECT_EQ(chase->height, 4.5f);
    EXPECT_EQ(chase->distance, 12.0f);
    // Pause holds the truck and resume lets it go; the parked vehicle stays put.
    run.gc().PauseBtnUp();
    // Pause has to follow the change of vehicle. If resume still acted on the player's own
    // vehicle, that one would start to move and the truck would stay held.
    EXPECT_TRUE(run.kinematic("Model_Truck"));
    run.gc().ResumeBtnUp();
    EXPECT_FALSE(run.kinematic("Model_Truck"));
    EXPECT_TRUE(run.kinematic("Vehicle"));

    // Second, at stage 2: over to sub-stage 82 in the third.
    g.a = 2;
    run.gc().ShowAnimation();
    EXPECT_TRUE(run.on("CameraLevel4"));
    run.w.seconds(4.1f);
    EXPECT_EQ(g.i, 3);
    EXPECT_TRUE(run.on("Level82"));
    EXPECT_FALSE(run.on("Level81"));
    EXPECT_FALSE(run.on("CameraLevel4"));
    EXPECT_FALSE(run.kinematic("Model_Truck"));
    EXPECT_EQ(run.obj("Model_Truck").tag(), "myCar");  // the same ride goes on
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);

    // Third, at stage 3: the level is complete.
    g.a = 3;
    run.gc().ShowAnimation();
    EXPECT_TRUE(run.on("CameraLevel3"));
    run.w.seconds(4.1f);
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 1);
    EXPECT_EQ(run.scale("Controls/C3"), 0.0f);  // no pedals left beside the dialog
    // The default is true, so a missing entry would read as locked. False shows that completing
    // level 8 stored the unlocking of level 9.
    EXPECT_FALSE(run.w.settings().GetBool("LEVEL_9_LOCKED", true));
}

TEST(ClosingCutScene, LevelEightInAnotherControlSetOnlyRunsTheTimer) {
    LevelRun run(8);
    run.start();
    // The three cut-scenes of level 8 start with i at 1, 2 and 3, so 4 matches none of them: no
    // camera switches and no clip plays.
    run.g().i = 4;
    run.gc().ShowAnimation();
    EXPECT_TRUE(run.on("RideCamera"));
    for (int cam = 1; cam <= 7; ++cam) EXPECT_FALSE(run.on("CameraLevel" + std::to_string(cam)));
    EXPECT_EQ(Plays(run, "Ice cream Cycle With Baby"), 0u);
    run.w.seconds(4.1f);
    EXPECT_EQ(run.g().i, 4);  // neither stage 2 nor 3: nothing follows
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);
}

TEST(ClosingCutScene, PoliceClipShowsForASecond) {
    LevelRun run(3);
    run.start();
    // Called by its name on the GamePlay object, without ShowAnimation, so the clip runs on a
    // timer of its own.
    run.w.call("GamePlay", "Second_Animation");
    EXPECT_TRUE(run.on("Cut/Police"));
    EXPECT_TRUE(run.obj("Cut/Police").GetComponent<Animation>()->isPlaying());
    run.w.seconds(1.05f);
    EXPECT_FALSE(run.on("Cut/Police"));
}

// The level number always goes up by one, but the groups change only where the table names them.
// From 11 to 12 the Level11 group stays on.
TEST(NewLevelInstructions, MovesOnToTheNextLevelGroup) {
    struct Case {
        int level;
        const char* off;
        // Null where no group is checked for being switched on.
        const char* on;
    };
    for (const Case c : {Case{3, "Level3", "Level4"}, Case{9, "Level9", "Level10"}, Case{10, "Level10", nullptr},
                         Case{11, nullptr, nullptr}}) {
        SCOPED_TRACE(c.level);
        LevelRun run(c.level);
        run.start();
        // Read before the move, to show that going on inside the scene leaves the level's time as
        // it was.
        const float minutes = run.g().f_Munites, seconds = run.g().f_Seconds;
        run.gc().ShowNewLevelInstructions();
        EXPECT_EQ(run.g().i_CurrentLevel, c.level + 1);
        if (c.off) {
            EXPECT_FALSE(run.on(c.off));
        }
        if (c.on) {
            EXPECT_TRUE(run.on(c.on));
        }
        if (!c.off) {
            EXPECT_TRUE(run.on("Level11"));
        }
        EXPECT_EQ(run.g().f_Munites, minutes);
        EXPECT_EQ(run.g().f_Seconds, seconds);
    }
}

}  // namespace
}  // namespace rm
