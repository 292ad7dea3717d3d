// Result dialogs: one level-complete step per run however often it is asked
// for, the unlock, the interstitial, the freeze on the first completed
// slide-in, and what each dialog hides.
#include <gtest/gtest.h>

#include <string>

#include "platform/hud/button.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/game/levelrun/level_run_fixture.h"

namespace rm {
namespace {

using test::LevelRun;

TEST(LevelComplete, ManyCallsShowOneDialogUnlockOnceAndAskForOneInterstitial) {
    LevelRun run(5);
    run.start();
    // Twenty frames are a third of a second, so all the calls fall before the interstitial is due.
    for (int f = 0; f < 20; ++f) {
        run.w.call("GamePlay", "ShowLevelCompleteDialog");
        run.w.frame();
    }
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 1);
    EXPECT_EQ(run.w.trace().count("setting", "LEVEL_6_LOCKED"), 1);
    // The fallback is true, so a missing key would read as locked; only a stored false passes.
    // Completing level n unlocks n + 1, here 5 and 6.
    EXPECT_FALSE(run.w.settings().GetBool("LEVEL_6_LOCKED", true));
    EXPECT_EQ(run.interstitials(), 0);  // asked for half a second after the first call
    // Brings the run to about 0.53 s after the first call, just past the half second. A timer
    // started anew by each repeated call would still be waiting.
    run.w.seconds(0.2f);
    EXPECT_EQ(run.interstitials(), 1);
    run.w.seconds(1);
    EXPECT_EQ(run.interstitials(), 1);
    EXPECT_EQ(run.local("LevelCompleteDialog").x, 0);
    EXPECT_EQ(run.w.engine().timeScale(), 0);
    EXPECT_TRUE(run.w.engine().audioPaused());
    EXPECT_TRUE(run.gc().win);
    EXPECT_TRUE(run.gc().adscheck);
}

TEST(LevelComplete, HidesTheDrivingHud) {
    LevelRun run(5);
    run.start();
    run.gc().ShowLevelCompleteDialog();
    // The HUD parts are hidden in different ways: Ta is scaled to zero, Bar is switched off and
    // the rest lose their renderer. A check of one kind would miss the others.
    EXPECT_EQ(run.scale("Hud/Ta"), 0);
    EXPECT_FALSE(run.on("Hud/Bar"));
    for (const char* hud : {"TimerText", "TimerBg", "PauseBtn"}) EXPECT_FALSE(run.enabled<MeshRenderer>(hud)) << hud;
    // The pause button must stop answering as well as disappear, so that the run cannot be paused
    // under the result.
    EXPECT_FALSE(run.enabled<Button>("PauseBtn"));
    EXPECT_TRUE(run.on("HudCamera"));
}

TEST(LevelComplete, TheLastLevelShowsTheGameCompleteDialogAndUnlocksNothing) {
    LevelRun run(12);
    run.start();
    run.gc().ShowLevelCompleteDialog();
    EXPECT_EQ(run.tweens("GameCompleteDialog"), 1);
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);
    EXPECT_EQ(run.w.trace().count("setting"), 0);
}

TEST(LevelComplete, LevelElevenOpensTheLastLevel) {
    LevelRun run(11);
    run.start();
    run.gc().ShowLevelCompleteDialog();
    run.w.frame();  // a write is traced once the frame's end has saved it
    EXPECT_EQ(run.w.trace().count("setting", "LEVEL_12_LOCKED"), 1);
}

TEST(LevelComplete, SwitchesTheLevelsCutSceneCameraOff) {
    struct Case {
        int level;
        const char* camera;  // switched off, or null
        bool rideCameraOn;
    };
    // The camera's number is not always the level's: levels 6, 8 and 9 all use CameraLevel7. Level
    // 9 alone also brings the ride camera back, and level 10 has no camera to switch off.
    const Case cases[] = {{1, "CameraLevel1", false}, {5, "CameraLevel5", false}, {6, "CameraLevel7", false},
                          {8, "CameraLevel7", false}, {9, "CameraLevel7", true},  {10, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelRun run(c.level);
        run.start();
        // All seven cameras are forced on and the ride camera off, so any difference found
        // afterwards was made by the dialog call.
        for (int cam = 1; cam <= 7; ++cam) run.obj("CameraLevel" + std::to_string(cam)).SetActive(true);
        run.obj("RideCamera").SetActive(false);
        run.gc().ShowLevelCompleteDialog();
        for (int cam = 1; cam <= 7; ++cam) {
            const std::string name = "CameraLevel" + std::to_string(cam);
            // A null camera ends the condition before the string comparison, which must not be
            // given a null pointer; every camera is then expected to stay on.
            EXPECT_EQ(run.on(name), !(c.camera && name == c.camera)) << name;
        }
        EXPECT_EQ(run.on("RideCamera"), c.rideCameraOn);
    }
}

TEST(LevelComplete, NothingOnceTheClockHasRunOut) {
    LevelRun run(5);
    run.start();
    run.g().b_IsGameOver = true;
    run.gc().ShowLevelCompleteDialog();
    // The refused call still marks the run as finished. That mark, not b_IsGameOver, is what stops
    // the second call below.
    EXPECT_TRUE(run.gc().win);
    run.g().b_IsGameOver = false;  // even a set-up flag cleared later shows nothing now
    run.gc().ShowLevelCompleteDialog();
    // Well past the half second after which an interstitial would be asked for, so a late one
    // would be caught.
    run.w.seconds(2);
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);
    EXPECT_EQ(run.w.trace().count("setting"), 0);
    EXPECT_EQ(run.interstitials(), 0);
}

TEST(ResultDialogs, EachCallSlidesInAgainAndOnlyTheFirstCompletedSlideFreezes) {
    struct Case {
        const char* op;
        const char* dialog;
    };
    for (const Case c : {Case{"ShowTimeOver", "TimeOverDialog"}, Case{"ShowGameOverDialog", "GameOverDialog"},
                         Case{"ShowLevelOverDialog", "LevelOverDialog"}, Case{"ShowBeatenDialog", "BeatenDialog"}}) {
        SCOPED_TRACE(c.op);
        LevelRun run(2);
        run.start();
        for (int f = 0; f < 3; ++f) {
            run.w.call("GamePlay", c.op);
            run.w.frame();
        }
        // Three calls make one slide-in, yet each of them asks for its own interstitial, as the
        // count of three below shows. Level complete differs: there repeated calls ask once.
        EXPECT_EQ(run.tweens(c.dialog), 1);  // the same request while it runs
        run.w.seconds(1);
        EXPECT_EQ(run.interstitials(), 3);
        // freezes() counts from GO!, so the brief's own stop of time is not included.
        EXPECT_EQ(run.freezes(), 1);
        EXPECT_EQ(run.local(c.dialog).x, 0);

        // Going on at normal speed, a second slide-in completes without freezing.
        run.w.engine().SetTimeScale(1);
        run.w.call("GamePlay", c.op);
        run.w.seconds(1.5f);
        EXPECT_EQ(run.tweens(c.dialog), 2);
        EXPECT_EQ(run.interstitials(), 4);
        EXPECT_EQ(run.freezes(), 1);
        EXPECT_EQ(run.w.engine().timeScale(), 1);
        // Losing leaves win unset; the completion steps are what set it.
        EXPECT_FALSE(run.gc().win);
    }
}

TEST(ResultDialogs, HideTheRideControlsOfTheControlSet) {
    struct Case {
        int controlSet;
        const char* op;
        float c0, c2, c3;  // scales of controls 0, 2 and 3
        bool c3On;
        float p3, p6;      // scales of plane controls 3 and 6
    };
    // Untouched controls have scale 1.5 and untouched plane controls 1. Sets 1 to 3 shrink the
    // vehicle's controls and leave the plane's; set 4 does the reverse. Set 2 also switches C3 off
    // under ShowTimeOver.
    const Case cases[] = {
        {1, "ShowLevelCompleteDialog", 0, 0, 0, true, 1, 1},
        // The truck's sets (2 and 3) leave none of the four over a dialog.
        {2, "ShowTimeOver", 0, 0, 0, false, 1, 1},
        {3, "ShowTimeOver", 0, 0, 0, true, 1, 1},
        {3, "ShowGameOverDialog", 0, 0, 0, true, 1, 1},
        {3, "ShowLevelCompleteDialog", 0, 0, 0, true, 1, 1},
        {4, "ShowLevelOverDialog", 1.5f, 1.5f, 1.5f, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " in set " + std::to_string(c.controlSet));
        LevelRun run(2);
        run.start();
        // Must follow start(), because set-up puts the control set back to 1.
        run.g().i = c.controlSet;
        run.w.call("GamePlay", c.op);
        EXPECT_EQ(run.scale("Controls/C0"), c.c0);
        EXPECT_EQ(run.scale("Controls/C2"), c.c2);
        EXPECT_EQ(run.scale("Controls/C3"), c.c3);
        EXPECT_EQ(run.on("Controls/C3"), c.c3On);
        EXPECT_EQ(run.scale("Plane/P3"), c.p3);
        EXPECT_EQ(run.scale("Plane/P6"), c.p6);
        EXPECT_EQ(run.scale("Controls/C4"), 1.5f);  // never one of the controller's
    }
}

TEST(ResultDialogs, NoAdvertisingServiceSkipsTheInterstitialOnly) {
    // The world is built by hand because LevelRun offers no way to pass a configuration.
    TestWorld::Config cfg;
    cfg.ads = false;
    TestWorld w(cfg);
    w.game().i_CurrentLevel = 3;
    w.load(test::kLevelRunScene);
    w.frame();
    w.call("GamePlay", "ShowLevelCompleteDialog");
    w.seconds(1.5f);
    EXPECT_EQ(w.trace().count("ad"), 0);
    EXPECT_EQ(w.engine().timeScale(), 0);
    // The unlock for level 3's successor is stored even though no ad was ever requested.
    EXPECT_FALSE(w.settings().GetBool("LEVEL_4_LOCKED", true));
}

TEST(ResultDialogs, TheFirstLossShownIsTheRunsOnlyOutcome) {
    // A loss on screen, then another outcome asked for (the clock's last
    // second, a finish zone reached as the dialog slides in): nothing more slides in.
    struct Case {
        const char* first;
        const char* firstDialog;
        const char* then;
        const char* thenDialog;
    };
    const Case cases[] = {
        {"ShowBeatenDialog", "BeatenDialog", "ShowTimeOver", "TimeOverDialog"},
        {"ShowGameOverDialog", "GameOverDialog", "ShowTimeOver", "TimeOverDialog"},
        {"ShowTimeOver", "TimeOverDialog", "ShowBeatenDialog", "BeatenDialog"},
        {"ShowBeatenDialog", "BeatenDialog", "ShowLevelCompleteDialog", "LevelCompleteDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.then);
        // Level 11 has a successor, so in the last row a completion that got through would write
        // LEVEL_12_LOCKED. Level 12 unlocks nothing and could not show the difference.
        LevelRun run(11);
        run.start();
        run.w.call("GamePlay", c.first);
        run.w.frame();
        run.w.call("GamePlay", c.then);
        // Long enough for the first dialog to land at x 0, and for a wrongly accepted second one
        // to have started its slide.
        run.w.seconds(1.5f);
        EXPECT_EQ(run.tweens(c.firstDialog), 1);
        EXPECT_EQ(run.tweens(c.thenDialog), 0);
        EXPECT_EQ(run.local(c.firstDialog).x, 0);
        EXPECT_EQ(run.w.trace().count("setting", "LEVEL_12_LOCKED"), 0) << "a lost run unlocks nothing";
    }
}

// The reverse of the last row above, with both calls in the same frame: the win counts from the
// call itself, before its dialog has moved.
TEST(ResultDialogs, AWinOnScreenKeepsABeatenLossOut) {
    LevelRun run(11);
    run.start();
    run.gc().ShowLevelCompleteDialog();
    run.gc().ShowBeatenDialog();
    run.w.seconds(1.5f);
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 1);
    EXPECT_EQ(run.tweens("BeatenDialog"), 0);
}

}  // namespace
}  // namespace rm
