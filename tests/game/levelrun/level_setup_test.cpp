// Setting a level run up: the vehicle's start pose, the level clock, the
// level groups, free ride and levels outside the twelve.
#include <gtest/gtest.h>

#include <optional>

#include "game/objectives/level_clock.h"
#include "game/objectives/arrow_handler.h"
#include "platform/hud/button.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/game/levelrun/level_run_fixture.h"

namespace rm {
namespace {

using test::LevelRun;

// The pose the tables below expect for a level that gets no pose of its own, which is levels 0, 1,
// 10, 12 and 13. Level 2 takes its own position but this yaw, hence two constants.
constexpr Vec3 kAuthored{1, 2, 3};
constexpr float kAuthoredYaw = 45;

// Compares axis by axis, so a failure names the axis as well as what was compared. The tolerance
// is absolute: around 936, as in the rescue spot below, neighbouring floats are about 6e-5 apart,
// so there it forgives a single rounding step and no more.
void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Each row builds a fresh LevelRun, so no level inherits a pose from the row before it.
TEST(LevelSetUp, PlacesTheVehicleByLevel) {
    struct Case {
        int level;
        Vec3 position;
        float yaw;  // in [0, 360)
    };
    // Levels 3, 4 and 8 share one pose, and levels 5 and 9 both face 270 but stand 50 apart in x.
    // Levels 0 and 13 lie just outside the twelve.
    const Case cases[] = {
        {1, kAuthored, kAuthoredYaw},
        {2, {78, 10.71f, 49.3f}, kAuthoredYaw},
        {3, {18.9f, 10.71f, 200.7f}, 180},
        {4, {18.9f, 10.71f, 200.7f}, 180},
        {5, {70, 10.71f, 151.45f}, 270},
        {6, {72, 10.71f, 71.7f}, 120},
        {7, {83.1f, 10.71f, 41.1f}, 0},
        {8, {18.9f, 10.71f, 200.7f}, 180},
        {9, {120, 10.71f, 151.45f}, 270},
        {10, kAuthored, kAuthoredYaw},
        {12, kAuthored, kAuthoredYaw},
        {0, kAuthored, kAuthoredYaw},
        {13, kAuthored, kAuthoredYaw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelRun run(c.level);
        run.start();
        ExpectNear(run.local("Vehicle"), c.position, "position");
        const float yaw = run.obj("Vehicle").transform().localEulerAngles().y;
        // Brings the angle into the table's range whichever sign it is read with: -90 becomes 270,
        // and 270 becomes 630 and then 270 again.
        EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), c.yaw, 1e-2f);
    }
}

TEST(LevelSetUp, SetsTheClockAndSwitchesOnOnlyTheLevelsGroup) {
    struct Case {
        int level;
        float minutes, seconds;
    };
    // Expected clock by level, in minutes and seconds; level 11, for instance, starts with 1:45.
    const Case cases[] = {{1, 1, 0},  {2, 0, 40},  {3, 1, 20},  {4, 1, 30},  {7, 1, 30},
                          {8, 2, 0},  {10, 1, 30}, {11, 1, 45}, {12, 2, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelRun run(c.level);
        // The clock would count the first frame down; hold it to see what set-up wrote.
        run.obj("TimerText").GetComponent<TimeHandler>()->SetEnabled(false);
        // A value set-up would not produce by itself, so the zero read below shows that the
        // hundredths were written too. It has to be set before start(), whose first frame runs
        // set-up.
        run.g().f_Miliseconds = 33;
        run.start();
        EXPECT_EQ(run.g().f_Munites, c.minutes);
        EXPECT_EQ(run.g().f_Seconds, c.seconds);
        EXPECT_EQ(run.g().f_Miliseconds, 0);
        EXPECT_TRUE(run.g().b_IsTimeEnable);
        EXPECT_TRUE(run.gc().start);
        // One comparison covers both directions: the chosen level's group must be on and the other
        // eleven off.
        for (int l = 1; l <= 12; ++l) EXPECT_EQ(run.on("Level" + std::to_string(l)), l == c.level) << l;
        // The sub-groups and the cut-scene cameras belong to later moments of a level, so even
        // levels 7 and 8 must start with theirs off.
        for (const char* sub : {"Level51", "Level71", "Level72", "Level81", "Level82"}) EXPECT_FALSE(run.on(sub));
        for (int cam = 1; cam <= 7; ++cam) EXPECT_FALSE(run.on("CameraLevel" + std::to_string(cam)));
        EXPECT_TRUE(run.on("TimerBg"));
    }
}

// Every field is first given a value different from the one expected after start(), so a reset
// that gets dropped shows up as a failure here. This works because loading the scene does not yet
// run set-up; the first frame does.
TEST(LevelSetUp, ResetsTheRunAndFindsTheSceneObjects) {
    LevelRun run(3);
    GameManager& g = run.g();
    g.firsttimetag = false;
    g.barfilling = 0.2f;
    g.rings_collected = 4;
    g.popcheck = 1;
    g.count = 3;
    g.check1 = 2;
    g.enemy = 5;
    g.i = 3;
    g.falling = true;
    g.b_IsGameOver = true;
    g.b_IsDialogOpened = true;
    g.i_AcceleratorValue = 7;
    // Left paused on purpose, since a run that began this way would be silent unless set-up lifts
    // the pause.
    run.w.engine().SetAudioPaused(true);
    run.start();

    EXPECT_TRUE(g.firsttimetag);
    EXPECT_EQ(g.barfilling, 1.0f);
    EXPECT_EQ(g.rings_collected, 0);
    EXPECT_EQ(g.popcheck, 0);
    EXPECT_EQ(g.count, 1);
    EXPECT_EQ(g.check1, 0);
    EXPECT_EQ(g.enemy, 0);
    EXPECT_EQ(g.i, 1);
    EXPECT_FALSE(g.falling);
    EXPECT_FALSE(g.b_IsGameOver);
    EXPECT_FALSE(g.b_IsDialogOpened);
    EXPECT_EQ(g.i_AcceleratorValue, 0);
    EXPECT_FALSE(run.gc().adscheck);
    EXPECT_FALSE(run.w.engine().audioPaused());
    EXPECT_EQ(run.w.engine().clock().fixedStep(), 0.03f);
    EXPECT_EQ(run.w.trace().count("ad", "hide_banner"), 1);
    EXPECT_TRUE(run.w.engine().screen().landscapeLeft);

    // These compare addresses, so each reference must lead to the very object of that path in the
    // loaded scene, not to one that merely resembles it.
    EXPECT_EQ(g.go_Level3.get(), &run.obj("Level3"));
    EXPECT_EQ(g.go_Level82.get(), &run.obj("Level82"));
    EXPECT_EQ(g.go_Level7Camera.get(), &run.obj("CameraLevel7"));
    EXPECT_EQ(g.go_MainCamera.get(), &run.obj("RideCamera"));
    EXPECT_EQ(g.go_HudCamera.get(), &run.obj("HudCamera"));
    EXPECT_EQ(g.go_Timer.get(), &run.obj("TimerBg"));
    EXPECT_EQ(g.charCamera.get(), &run.obj("M_Camera"));
    EXPECT_FALSE(g.go_SpeedText);  // not in this scene: left empty
}

TEST(LevelSetUp, FreeRideRunsNoClockAndSwitchesNoGroupOn) {
    // Level 4 in mode 2 with vehicle 1. In mission mode the same level and vehicle would switch on
    // Level4 and Vehicle/Bike, so both staying off is down to the mode.
    LevelRun run(4, 2, 1);
    // Marker values: if anything in free ride writes the clock, 5:06 will not survive to the
    // checks at the end.
    run.g().f_Munites = 5;
    run.g().f_Seconds = 6;
    run.start();
    EXPECT_FALSE(run.on("TimerBg"));
    EXPECT_FALSE(run.g().b_IsTimeEnable);
    for (int l = 1; l <= 12; ++l) EXPECT_FALSE(run.on("Level" + std::to_string(l)));

    // The three operations that set up the clock or the vehicle in a mission are called by hand,
    // okbtn for the second time after start(). In free ride they must change nothing that is
    // checked below.
    run.gc().okbtn();
    run.gc().checking();
    run.gc().carControl();
    EXPECT_EQ(run.g().f_Munites, 5);
    EXPECT_EQ(run.g().f_Seconds, 6);
    EXPECT_FALSE(run.g().b_IsTimeEnable);
    EXPECT_FALSE(run.on("Level4"));
    EXPECT_FALSE(run.on("Vehicle/Bike"));  // the vehicle set-up waits for mission mode
}

TEST(LevelSetUp, LevelsOutsideTheTwelveKeepTheClockButRunIt) {
    for (int level : {0, 13}) {
        SCOPED_TRACE(level);
        LevelRun run(level);
        // With the clock component off, 3:07 can only change if set-up writes it, so the exact
        // comparisons hold.
        run.obj("TimerText").GetComponent<TimeHandler>()->SetEnabled(false);
        run.g().f_Munites = 3;
        run.g().f_Seconds = 7;
        run.start();
        EXPECT_EQ(run.g().f_Munites, 3);
        EXPECT_EQ(run.g().f_Seconds, 7);
        EXPECT_TRUE(run.g().b_IsTimeEnable);
        for (int l = 1; l <= 12; ++l) EXPECT_FALSE(run.on("Level" + std::to_string(l)));
    }
}

TEST(LevelSetUp, TheBriefHoldsTheRunUntilGoStartsItOnce) {
    struct Case {
        int level;
        // The index n of the Arrows/An object that GO! switches on, or empty where the level shows
        // none.
        std::optional<int> arrow;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{5, 4}, Case{6, 0}, Case{7, 3},
                         Case{8, 0}, Case{9, {}}, Case{12, {}}}) {
        SCOPED_TRACE(c.level);
        LevelRun run(c.level);
        // GO! is pressed further down by calling okbtn directly, so goAt stays 0 and freezes()
        // would count the brief's own freeze as well. The test reads the time scale instead.
        run.startUnderBrief();
        const float full = run.clockLeft();
        // However long the player reads, nothing runs and nothing can be paused.
        run.w.seconds(90);
        EXPECT_EQ(run.clockLeft(), full);
        EXPECT_FALSE(run.g().b_IsTimeEnable);
        EXPECT_FALSE(run.g().time);
        EXPECT_EQ(run.local("TimeOverDialog").x, 20);
        EXPECT_TRUE(run.kinematic("Vehicle"));
        EXPECT_EQ(run.w.engine().timeScale(), 0);
        EXPECT_FALSE(run.enabled<Button>("PauseBtn"));
        EXPECT_FALSE(run.enabled<MeshRenderer>("PauseBtn"));
        // Calls the controller past the disabled button, so the refusal has to come from the
        // controller itself.
        run.gc().PauseBtnUp();
        EXPECT_FALSE(run.g().pause);

        run.gc().okbtn();
        // An empty optional equals no int, so levels 9 and 12 expect all six arrows off without a
        // case of their own.
        for (int a = 0; a < 6; ++a) EXPECT_EQ(run.on("Arrows/A" + std::to_string(a)), c.arrow == a) << a;
        EXPECT_EQ(run.tweens("StoryBg"), 1);
        EXPECT_EQ(run.w.engine().timeScale(), 1);
        EXPECT_FALSE(run.kinematic("Vehicle"));
        EXPECT_TRUE(run.enabled<Button>("PauseBtn"));
        run.w.seconds(1);
        // Two frames of slack are about 0.03 s. A clock that had not started would be a full
        // second out and fail.
        EXPECT_NEAR(run.clockLeft(), full - 1, 2 * LevelRun::kOneFrame);
        // Out of the way whether or not the level has an arrow to show.
        EXPECT_NEAR(run.local("Hud/StoryBg").x, 10, 1e-4f);
        // GO! again (a key on the slid-away button) gives no time back.
        run.gc().okbtn();
        // If the second GO! set the clock again, it would read full, a second more than allowed
        // here.
        EXPECT_NEAR(run.clockLeft(), full - 1, 2 * LevelRun::kOneFrame);
    }
}

// Both values are spoiled between loading and the first frame, so they can only be right
// afterwards if set-up writes them.
TEST(LevelSetUp, ALevelRidesAtTheFullRateWhateverTheMenuAsked) {
    LevelRun run(1);
    run.w.engine().screen().targetFrameRate = 30;  // as the main menu leaves it
    run.w.engine().screen().vSyncCount = 0;
    run.start();
    EXPECT_EQ(run.w.engine().screen().targetFrameRate, 60);
    EXPECT_EQ(run.w.engine().screen().vSyncCount, 1);
}

TEST(LevelSetUp, CheckingSetsTheClockAgainAndFreesTheVehicle) {
    LevelRun run(2);
    run.start();
    run.w.seconds(3);
    run.obj("Vehicle").GetComponent<RigidBody>()->SetKinematic(true);
    // Level 2 starts with 40 seconds and about 37 are left by now, so reading exactly 40 means the
    // clock was written anew, not just left alone.
    run.gc().checking();
    EXPECT_EQ(run.g().f_Seconds, 40);
    EXPECT_FALSE(run.kinematic("Vehicle"));
}

TEST(VehicleSetUp, SwitchesOnAndPaintsTheChosenVehicle) {
    struct Case {
        int bus;
        const char* body;
        const char* mesh;
        // Index into the mesh's material list. The truck is painted through index 8, so Car_Body
        // in the test scene needs at least nine materials.
        std::size_t material;
        Color color;
    };
    // Vehicles come in pairs that share a body and a mesh and differ only in colour: 1 and 2 are
    // the bike, 3 and 4 the truck.
    const Case cases[] = {
        {1, "Vehicle/Bike", "carMesh001", 0, Color::Red()},
        {2, "Vehicle/Bike", "carMesh001", 0, Color(0.14f, 0.18f, 0.0f, 1.0f)},
        {3, "Vehicle/Truck", "Car_Body", 8, Color::Blue()},
        {4, "Vehicle/Truck", "Car_Body", 8, Color::Yellow()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bus);
        LevelRun run(1, 1, c.bus);
        run.start();
        // start() does not dress the vehicle for this test; the call is made here, after GO! has
        // enabled the pause button.
        run.gc().carControl();
        EXPECT_TRUE(run.on(c.body));
        EXPECT_TRUE(run.enabled<ArrowHandler>(c.body));
        EXPECT_EQ(run.obj(c.mesh).GetComponent<MeshRenderer>()->materials[c.material].color, c.color);
        EXPECT_FALSE(run.enabled<Camera>("UiCamera"));
        EXPECT_FALSE(run.enabled<MeshRenderer>("PauseBtn"));
    }
}

TEST(VehicleSetUp, NoVehicleChosenOnlyHidesThePauseButton) {
    LevelRun run(1, 1, 0);
    run.start();
    run.gc().carControl();
    EXPECT_FALSE(run.enabled<MeshRenderer>("PauseBtn"));
    // Only the picture goes: the button component still answers, unlike after a result dialog,
    // which disables both.
    EXPECT_TRUE(run.enabled<Button>("PauseBtn"));
    EXPECT_FALSE(run.on("Vehicle/Bike"));
    EXPECT_FALSE(run.on("Vehicle/Truck"));
    EXPECT_TRUE(run.enabled<Camera>("UiCamera"));
}

// camer and camer11 are mirror images: the first leaves Car22 with Camer1, the second Car11 with
// Camer3, and both lead to level completion.
TEST(LevelOperations, CameraCutsCompleteTheLevelAfterTheirDelay) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second);
        LevelRun run(4);
        run.start();
        second ? run.gc().camer11() : run.gc().camer();
        EXPECT_FALSE(run.on("Cut/Control"));
        EXPECT_FALSE(run.on("Cut/Camer2"));
        EXPECT_FALSE(run.on(second ? "Cut/Car22" : "Cut/Car11"));
        EXPECT_TRUE(run.on(second ? "Cut/Car11" : "Cut/Car22"));
        EXPECT_TRUE(run.on(second ? "Cut/Camer3" : "Cut/Camer1"));
        // Brackets the delay: nothing may slide in by 1.4 s, and the dialog must have been started
        // by 1.6 s. A changed delay outside that window fails on one side or the other.
        run.w.seconds(1.4f);
        EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);
        run.w.seconds(0.2f);
        EXPECT_EQ(run.tweens("LevelCompleteDialog"), 1);
        EXPECT_TRUE(run.gc().win);
    }
}

TEST(LevelOperations, SmallStepsOfTheLevel) {
    LevelRun run(4);
    run.start();
    run.gc().timer();
    EXPECT_EQ(run.scale("Hud/HelpImage"), 0);

    run.gc().false1();
    EXPECT_FALSE(run.kinematic("Plane/P1"));

    // The rescue step does several things at once: it keeps the level's group on, takes the
    // prisoner away, moves the vehicle, shows arrow 5 and lets the helicopter move.
    run.gc().camercc();
    EXPECT_TRUE(run.on("Level4"));
    EXPECT_FALSE(run.on("Cut/Prisoner"));
    ExpectNear(run.local("Vehicle"), {325.1f, -61.8f, 936.3f}, "rescue spot");
    EXPECT_TRUE(run.on("Arrows/A5"));
    EXPECT_FALSE(run.kinematic("HelicopterOH58(Clone)"));
}

// The names read backwards: EnableTimeScale is the one that stops time and DisableTimeScale lets
// it run. times1 and times11 are a second pair with the same effect, audio included.
TEST(LevelOperations, TimeScaleSwitches) {
    LevelRun run(1);
    run.start();
    for (const char* freeze : {"EnableTimeScale", "times1"}) {
        run.w.call("GamePlay", freeze);
        EXPECT_EQ(run.w.engine().timeScale(), 0) << freeze;
        EXPECT_TRUE(run.w.engine().audioPaused()) << freeze;
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        run.w.call("GamePlay", freeze == std::string("times1") ? "times11" : "DisableTimeScale");
        EXPECT_EQ(run.w.engine().timeScale(), 1) << freeze;
        EXPECT_FALSE(run.w.engine().audioPaused()) << freeze;
    }
}

TEST(LevelOperations, FreeRideReloadsTheGameplayScene) {
    LevelRun run(5);
    run.start();
    run.gc().FreeLevelUp();
    // The reload needs a frame to happen. obj() looks its path up anew on each call, so the checks
    // below read the reloaded scene.
    run.w.frame();
    EXPECT_EQ(run.g().i_GameMode, 2);
    // One load by the fixture and one by FreeLevelUp.
    EXPECT_EQ(run.w.trace().count("scene"), 2);
    EXPECT_EQ(run.loadedScene(), 2);
    // The chosen mode outlives the reload, so the new scene sets itself up as free ride, without
    // timer or level group.
    EXPECT_FALSE(run.on("TimerBg"));
    EXPECT_FALSE(run.on("Level5"));
}

}  // namespace
}  // namespace rm
