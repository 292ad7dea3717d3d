// The finish-zone win sequence: the zone rows with their shared one-shot
// flags, the hand-over in each run state, a full fade's timing, and levels 7
// and 8 through their sub-stages.
#include <gtest/gtest.h>

#include "platform/hud/button.h"
#include "platform/hud/hud_items.h"
#include "platform/media/audio_source.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/vehicles/chase_camera.h"
#include "tests/game/levelrun/level_run_fixture.h"

namespace rm {
namespace {

using test::LevelRun;

// Alpha of the fade image: 0 is clear, 1 is black. The tenth steps add up in floating point and
// may land just off a round value, so the tests check the two ends with GE and LE and the middle
// with NEAR.
float FadeAlpha(LevelRun& run) { return run.obj("Hud/FadeImg").GetComponent<Image>()->color.a; }

// Each row gets a fresh run, because a win leaves its flags, the hidden HUD and a frozen vehicle
// behind. The row's level must match its zone: a zone entered on another level does nothing.
TEST(FinishZones, EachWinRowHidesTheHudAddsTimeAndCompletesAfterItsDelay) {
    struct Case {
        const char* zone;
        int level;
        float bonus;
        float delay;  // 0: at once
    };
    // The bonus is in seconds of the level clock. A row may add time and still complete later, as
    // wining1 does on level 2 with 5 seconds more and a 3 second wait; rows with delay 0 add none.
    const Case cases[] = {
        {"wining", 1, 9, 5},   {"wining1", 2, 5, 3},  {"wining2", 3, 5, 3},  {"wining3", 4, 0, 0},
        {"wining4", 6, 9, 5},  {"wining5", 10, 0, 0}, {"wining6", 11, 0, 0}, {"wining7", 12, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        LevelRun run(c.level);
        run.start();
        // Read after start(), since set-up writes the clock, and just before the zone is entered.
        // No frame runs until the comparison, so the difference is exactly the bonus.
        const float seconds = run.g().f_Seconds;
        run.enter(std::string("Zones/") + c.zone);
        EXPECT_TRUE(run.g().gamewin);
        EXPECT_EQ(run.g().f_Seconds, seconds + c.bonus);
        EXPECT_FALSE(run.on("Hud/Bar"));
        // Controls are hidden by shrinking them to scale 0, not by switching them off. C4 is the
        // exception here and keeps its full 1.5.
        EXPECT_EQ(run.scale("Controls/C3"), 0);
        EXPECT_EQ(run.scale("Controls/C4"), 1.5f);
        for (const char* hud : {"TimerText", "TimerBg", "PauseBtn"}) EXPECT_FALSE(run.enabled<MeshRenderer>(hud));
        EXPECT_FALSE(run.enabled<Button>("PauseBtn"));

        // Level 12 has no next level to offer, so its win ends in the game's own closing dialog.
        const char* dialog = c.level == 12 ? "GameCompleteDialog" : "LevelCompleteDialog";
        if (c.delay > 0) {
            // Checks on both sides of the delay: for 5 seconds, nothing at 4.9 and the dialog at
            // 5.1. The vehicle rolls on until then. With delay 0 this block is skipped, so the
            // dialog and the freeze must already be there without a single frame passing.
            run.w.seconds(c.delay - 0.1f);
            EXPECT_EQ(run.tweens(dialog), 0);
            EXPECT_FALSE(run.kinematic("Vehicle"));
            run.w.seconds(0.2f);
        }
        EXPECT_EQ(run.tweens(dialog), 1);
        EXPECT_TRUE(run.kinematic("Vehicle"));
    }
}

// The bonus shows whether a zone acted: if f_Seconds does not move on the second entry, that zone
// was ignored.
TEST(FinishZones, AZoneActsOnceAndRowsSharingAFlagExcludeEachOther) {
    {
        LevelRun run(3);
        run.start();
        run.enter("Zones/wining2");
        const float seconds = run.g().f_Seconds;
        // No frame passes between the two entries, so the clock cannot count down and hide a
        // second bonus.
        run.enter("Zones/wining2");
        EXPECT_EQ(run.g().f_Seconds, seconds);
        EXPECT_TRUE(run.win().check2);
    }
    // wining4 and Finish Line are tried in both orders on level 6, because the shared flag has to
    // block whichever zone comes second.
    for (bool finishFirst : {false, true}) {
        SCOPED_TRACE(finishFirst);
        LevelRun run(6);
        run.start();
        run.enter(finishFirst ? "Zones/Finish Line" : "Zones/wining4");
        const float seconds = run.g().f_Seconds;
        run.enter(finishFirst ? "Zones/wining4" : "Zones/Finish Line");
        EXPECT_EQ(run.g().f_Seconds, seconds);
        // Only Finish Line switches Stop0 on, so this tells which of the two zones really ran: on
        // when it came first, still off when wining4 did.
        EXPECT_EQ(run.on("Stops/Stop0"), finishFirst);
    }
}

TEST(FinishZones, OtherLevelsAndUntaggedZonesDoNothing) {
    LevelRun run(2);
    run.start();
    const float seconds = run.g().f_Seconds;
    run.enter("Zones/wining");  // level 1's zone
    EXPECT_FALSE(run.g().gamewin);
    // The one-shot flag must stay unset too, or a zone entered on the wrong level would use up its
    // single turn.
    EXPECT_FALSE(run.win().check);

    // The right name without the tag: only the dialog flag is cleared.
    run.g().b_IsDialogOpened = true;
    // This run is on level 2, where wining1 would win, so the missing tag is the only thing that
    // can stop it. The contact is raised by hand on the kept reference, as enter() looks zones up
    // by path and the object is about to change its name.
    SceneObject& plain = run.obj("Zones/Plain");
    plain.SetName("wining1");
    RaiseContact(run.obj("Vehicle"), ContactEvent::TriggerEnter, Contact{&plain, &plain});
    EXPECT_FALSE(run.g().gamewin);
    EXPECT_FALSE(run.g().b_IsDialogOpened);
    EXPECT_EQ(run.g().f_Seconds, seconds);
    EXPECT_FALSE(run.win().check1);
}

// Covers what happens at once on the line, then two separate delays: the vehicle freezes after
// about one second and the dialog comes after about six.
TEST(FinishZones, FinishLineStopsTheVehicleWithTheOrbitShot) {
    LevelRun run(7);
    run.start();
    const float seconds = run.g().f_Seconds;
    // Taken before the zone is entered, because the shot raises the camera by 3 from wherever it
    // stands rather than to a fixed height.
    const float cameraY = run.local("CarCamera").y;
    run.enter("Zones/Finish Line");
    EXPECT_TRUE(run.on("Stops/Stop0"));
    EXPECT_EQ(run.obj("Stops/Stop0").GetComponent<AudioSource>()->playCount(), 1u);
    EXPECT_TRUE(run.g().gamewin);
    EXPECT_EQ(run.g().f_Seconds, seconds + 6);
    EXPECT_TRUE(run.enabled<CameraConfig>("Man"));
    EXPECT_NEAR(run.local("CarCamera").y, cameraY + 3, 1e-4f);
    auto* chase = run.obj("CarCamera").GetComponent<ChaseCamera>();
    EXPECT_FALSE(chase->target);
    EXPECT_EQ(chase->height, 5);
    // Read before any frame runs, so physics has not yet changed the spin and exact equality
    // holds.
    EXPECT_EQ(run.obj("Vehicle").GetComponent<RigidBody>()->angularVelocity(), Vec3(0, 0, 2));

    // The freeze falls between 0.9 and 1.1 seconds, so the vehicle still has a moment to move with
    // the spin it was given.
    run.w.seconds(0.9f);
    EXPECT_FALSE(run.kinematic("Vehicle"));
    run.w.seconds(0.2f);
    EXPECT_TRUE(run.kinematic("Vehicle"));
    run.w.seconds(4.8f);
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);
    run.w.seconds(0.2f);  // six seconds after the line
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 1);
}

// Calls the hand-over directly, without a zone, so each combination of run flags can be set up
// alone. The vehicle must end up frozen in all of them.
TEST(WinHandOver, WaitInEachRunState) {
    struct Case {
        const char* name;
        bool gameover, time, pause;
        // Value before the call; check1After is the value expected once it returns. The two dialog
        // fields are tween counts, so 1 means shown exactly once.
        int check1;
        int levelComplete, timeOver, check1After;
    };
    // In these rows check1 picks the dialog. At 0 the level counts as complete even when paused or
    // lost, and those two states raise it to 2. At 1 the time-over dialog wins and the value stays
    // 1, even in the last row, where the time flag itself is false.
    const Case cases[] = {
        {"running", false, false, false, 0, 1, 0, 0},
        {"paused", false, false, true, 0, 1, 0, 2},
        {"lost", true, false, false, 0, 1, 0, 2},
        {"time over first", false, true, false, 1, 0, 1, 1},
        {"paused after time over", false, false, true, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run(4);
        run.start();
        // The flags go in after start(), because set-up puts check1 back to 0 and would wipe the
        // row's value.
        run.g().gameover = c.gameover;
        run.g().time = c.time;
        run.g().pause = c.pause;
        run.g().check1 = c.check1;
        run.w.call("Vehicle", "wait");
        EXPECT_TRUE(run.kinematic("Vehicle"));
        EXPECT_EQ(run.tweens("LevelCompleteDialog"), c.levelComplete);
        EXPECT_EQ(run.tweens("TimeOverDialog"), c.timeOver);
        EXPECT_EQ(run.g().check1, c.check1After);
    }
}

// The timings follow from steps of 0.15 seconds: ten steps reach black at 1.5, the hold lasts
// until 2.5, and ten more steps end at 4.0. Each wait stops a little before or after such a
// moment, leaving room for the frame length.
TEST(Fades, AFullFadeTakesTenStepsEachWayWithASecondHeldBetween) {
    LevelRun run(6);
    run.start();
    // Paused by hand so that the zone's own resume can be seen.
    run.w.engine().SetAudioPaused(true);
    run.enter("Zones/Collider6");
    EXPECT_TRUE(run.kinematic("Model_Truck"));
    EXPECT_TRUE(run.on("Hud/FadeImg"));
    EXPECT_FALSE(run.w.engine().audioPaused());

    run.w.seconds(0.16f);
    EXPECT_NEAR(FadeAlpha(run), 0.1f, 1e-5f);
    // 0.91 seconds in: six steps of 0.15 have passed, which gives 0.6.
    run.w.seconds(0.75f);
    EXPECT_NEAR(FadeAlpha(run), 0.6f, 1e-5f);
    run.w.seconds(0.6f);  // 1.51 s in: black
    EXPECT_GE(FadeAlpha(run), 1.0f);
    // 2.48 seconds in, just short of the end of the hold, so none of the scene changes may show
    // yet.
    run.w.seconds(0.97f);
    EXPECT_EQ(run.scale("Controls/C0"), 1.5f);  // still holding the black
    EXPECT_FALSE(run.on("Charts/Chart1"));
    run.w.seconds(0.05f);  // 2.53 s: the cut-scene is set up behind the black
    EXPECT_EQ(run.scale("Controls/C0"), 0);
    // The truck is lifted away to y 100 for the cut-scene; on level 7 the stage change later
    // brings it back down.
    EXPECT_NEAR(run.local("Model_Truck").y, 100, 1e-4f);
    EXPECT_FALSE(run.on("Hud/Map"));
    EXPECT_TRUE(run.on("Charts/Chart1"));
    EXPECT_TRUE(run.on("Actor"));
    EXPECT_FALSE(run.on("Man"));
    EXPECT_EQ(run.obj("Actor").GetComponent<Animation>()->playCount(), 1u);
    EXPECT_GE(FadeAlpha(run), 1.0f);

    run.w.seconds(1.45f);  // 3.98 s: almost clear again
    // Nine of the ten steps back are done by 3.85 seconds, leaving a tenth of the black.
    EXPECT_NEAR(FadeAlpha(run), 0.1f, 1e-5f);
    // FadeProcess stays false until the way back has ended, so it marks a fade still under way.
    EXPECT_FALSE(run.g().FadeProcess);
    run.w.seconds(0.07f);  // 4.05 s: clear, fade values reset for the next one
    EXPECT_LE(FadeAlpha(run), 0.0f);
    EXPECT_TRUE(run.g().FadeProcess);
    // Levels 7 and 8 fade several times in one run, so both values must be back at their starting
    // points before the next fade.
    EXPECT_EQ(run.win().tranparancy, 0);
    EXPECT_EQ(run.win().tranparancy1, 1);
    EXPECT_TRUE(run.on("Hud/FadeImg"));
    // The image is switched off about a tenth of a second after it turns clear, not in the same
    // step.
    run.w.seconds(0.1f);
    EXPECT_FALSE(run.on("Hud/FadeImg"));

    run.w.seconds(2.9f);
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);
    run.w.seconds(0.15f);  // 3 s after the fade ended: the level is complete
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 1);
}

// The fade has to run on game time. On real time it would go on behind a pause.
TEST(Fades, AFrozenGameHoldsTheFade) {
    LevelRun run(6);
    run.start();
    run.enter("Zones/Collider6");
    // Half a second is three steps, so alpha is about 0.3 and still rising. The check at the end
    // relies on that: past the black, a fade that went on would lower alpha.
    run.w.seconds(0.5f);
    const float alpha = FadeAlpha(run);
    run.w.engine().SetTimeScale(0);
    run.w.seconds(2);
    EXPECT_EQ(FadeAlpha(run), alpha);
    run.w.engine().SetTimeScale(1);
    // Longer than one 0.15 step, so at least one more step must have been taken.
    run.w.seconds(0.2f);
    EXPECT_GT(FadeAlpha(run), alpha);
}

// The first zone does not finish the level: its cut-scene leads to a second stage, and only a zone
// of that stage brings the win.
TEST(Fades, LevelSevenMovesToItsSecondStageThenLeaves) {
    LevelRun run(7);
    run.start();
    GameManager& g = run.g();
    g.f_Munites = 5;  // time enough for the whole sequence
    // Set-up leaves Level4 off on this level. It is switched on here so that the stage change has
    // something to switch off.
    run.obj("Level4").SetActive(true);
    run.enter("Zones/Collider4");
    EXPECT_FALSE(run.on("Level71"));
    // 1.5 to black, 1 held and 0.1 to spare: the cut-scene has just been set up.
    run.w.seconds(2.6f);
    // Uses find(), because obj() reports a failure and then dereferences null when the object is
    // gone.
    EXPECT_FALSE(run.w.find("Stops/Stop7"));  // removed for the cut-scene
    EXPECT_FALSE(run.on("Stops/Stop6"));
    EXPECT_TRUE(run.on("Charts/Chart2"));
    EXPECT_NEAR(run.obj("Actor").transform().localPosition().x, -72.97f, 1e-3f);

    // Fade in, 3 s, then the stage change behind a second fade.
    run.w.seconds(1.5f + 0.1f + 3.0f + 1.5f + 1.0f + 0.1f);
    // Set-up starts count at 1, and the stage change raises it.
    EXPECT_EQ(g.count, 2);
    EXPECT_FALSE(run.on("Level4"));
    EXPECT_TRUE(run.on("Level2"));
    // The second stage opens the level's two other ways to finish.
    EXPECT_TRUE(run.on("Level71"));
    EXPECT_TRUE(run.on("Level72"));
    EXPECT_TRUE(run.on("Man"));
    EXPECT_TRUE(run.on("Stops/Stop1"));
    EXPECT_TRUE(run.on("Stops/Stop20"));
    EXPECT_FALSE(run.on("Charts/Chart0"));
    EXPECT_FALSE(run.on("Actor"));
    EXPECT_FALSE(run.kinematic("Vehicle"));
    EXPECT_NEAR(run.local("Model_Truck").y, -0.85f, 1e-4f);
    // Covers the 1.5 second way back and the tenth before the image goes.
    run.w.seconds(1.6f);
    EXPECT_FALSE(run.on("Hud/FadeImg"));
    // After the first stage the 3 second wait leads to the stage change, so no dialog may have
    // been started.
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);
    // Back into play: the controls the cut-scene hid and the pause button return.
    EXPECT_EQ(run.scale("Controls/C0"), 1.5f);
    EXPECT_EQ(run.scale("Controls/C3"), 1.5f);
    EXPECT_TRUE(run.enabled<Button>("PauseBtn"));

    // The last zone: the truck parks, the level goes, and the win follows shortly.
    run.enter("Zones/Collider72");
    EXPECT_FALSE(run.on("Level7"));
    EXPECT_FALSE(run.enabled<Button>("PauseBtn"));
    EXPECT_EQ(run.scale("Controls/C0"), 0);
    // This zone runs no fade, so the win comes within about half a second instead of the 7 seconds
    // a full cut-scene takes.
    run.w.seconds(0.55f);
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 1);
}

// The stages run one after another in a single run, so this also shows that each fade leaves its
// state fit for the next. Two zones change the stage; the third completes the level.
TEST(Fades, LevelEightThroughItsThreeSubStages) {
    LevelRun run(8);
    run.start();
    GameManager& g = run.g();
    g.f_Munites = 5;
    // Whole sequence of one stage: fade 1.5 s, hold 1 s, fade 1.5 s, 0.1 s,
    // 3 s, then the stage change: fade 1.5 s, hold 1 s.
    const float toStageChange = 1.5f + 1 + 1.5f + 0.1f + 3 + 1.5f + 1 + 0.1f;

    run.enter("Zones/Collider1");
    run.w.seconds(2.6f);
    EXPECT_FALSE(run.w.find("Stops/Stop0"));
    // Takes off the 2.6 seconds already spent, so the total from the zone stays 9.7.
    run.w.seconds(toStageChange - 2.6f);
    EXPECT_EQ(g.count, 2);
    EXPECT_TRUE(run.on("Level3"));
    EXPECT_FALSE(run.on("Level81"));  // the truck's cut-scene opens it, not the fade
    EXPECT_TRUE(run.on("Stops/Stop2"));
    EXPECT_TRUE(run.on("Stops/Stop3"));
    EXPECT_EQ(run.win().tranparancy, 0);
    EXPECT_EQ(run.win().tranparancy1, 1);
    // The stage change is checked behind the black; this lets the second fade clear fully before
    // the next zone starts another.
    run.w.seconds(1.6f);
    EXPECT_FALSE(run.on("Hud/FadeImg"));

    run.enter("Zones/Collider4");
    run.w.seconds(2.6f);
    EXPECT_FALSE(run.w.find("Stops/Stop2"));
    EXPECT_FALSE(run.on("Stops/Stop3"));
    EXPECT_TRUE(run.on("Charts/Chart1"));
    run.w.seconds(toStageChange - 2.6f);
    EXPECT_EQ(g.count, 3);
    EXPECT_FALSE(run.on("Level3"));
    EXPECT_TRUE(run.on("Level4"));
    EXPECT_TRUE(run.on("Stops/Stop6"));
    EXPECT_TRUE(run.on("Stops/Stop7"));
    run.w.seconds(1.6f);

    run.enter("Zones/Collider8");
    run.w.seconds(2.6f);
    EXPECT_FALSE(run.w.find("Stops/Stop7"));
    EXPECT_FALSE(run.on("Stops/Stop6"));
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);
    // 7.2 seconds after the zone: past the fade and the 3 second wait. Here that wait ends in the
    // dialog, and count stays at 3 because no further stage follows.
    run.w.seconds(1.5f + 0.1f + 3.1f);
    EXPECT_EQ(g.count, 3);
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 1);
    // Completing level 8 unlocks level 9. The default is true, so a setting that was never written
    // fails the check.
    EXPECT_FALSE(run.w.settings().GetBool("LEVEL_9_LOCKED", true));
}

}  // namespace
}  // namespace rm
