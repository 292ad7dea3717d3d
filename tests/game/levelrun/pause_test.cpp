// Pause and resume, in each control set, and the presses the pause button ignores.
#include <gtest/gtest.h>

#include "platform/hud/button.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/game/levelrun/level_run_fixture.h"

namespace rm {
namespace {

using test::LevelRun;


TEST(Pause, HoldsTheRunAndFreezesOnceTheDialogIsIn) {
    LevelRun run(2);
    run.start();
    run.w.seconds(1);
    Button* pause = run.obj("PauseBtn").GetComponent<Button>();
    // Goes through the button component, so the wiring from its release to the controller is
    // tested along with the pause itself.
    pause->Press();
    pause->Release();

    EXPECT_TRUE(run.g().pause);
    EXPECT_TRUE(run.kinematic("Vehicle"));
    EXPECT_FALSE(run.on("Hud/Ta"));
    // Ta is both switched off and scaled to zero. The two matter separately, because resume undoes
    // only the first.
    EXPECT_EQ(run.scale("Hud/Ta"), 0);
    EXPECT_FALSE(run.on("Hud/Bar"));
    EXPECT_TRUE(run.w.engine().audioPaused());
    EXPECT_TRUE(run.g().b_IsDialogOpened);
    for (const char* hud : {"TimerText", "TimerBg", "PauseBtn"}) EXPECT_FALSE(run.enabled<MeshRenderer>(hud)) << hud;
    // The button's picture is gone but the component stays enabled, whereas a result dialog
    // disables both.
    EXPECT_TRUE(run.enabled<Button>("PauseBtn"));
    EXPECT_EQ(run.scale("Controls/C0"), 0);

    // The rest of the pause has taken hold before this frame; the dialog's arrival, and with it
    // the stop of time, needs the frame.
    run.w.frame();
    EXPECT_EQ(run.local("PauseDialog").x, 0);
    EXPECT_EQ(run.w.engine().timeScale(), 0);
    const float left = run.clockLeft();
    run.w.seconds(3);
    EXPECT_NEAR(run.clockLeft(), left, LevelRun::kOneFrame);  // the clock holds too
}

TEST(Pause, ResumeRestoresTheControlsOfEachSet) {
    struct Case {
        int controlSet;
        // Expected after resume. Set 3 stands out twice: C2 comes back at 2.0 instead of 1.5, and
        // Cars/Car1 is free to move.
        float c0, c1, c2, c3;
        bool c3On;
        float p3;
        bool car1Kinematic;
    };
    const Case cases[] = {
        {1, 1.5f, 1.5f, 1.5f, 1.5f, true, 1, true},
        {2, 1.5f, 1.5f, 1.5f, 1.5f, true, 1, true},
        {3, 1.5f, 1.5f, 2.0f, 1.5f, true, 1, false},
        {5, 1.5f, 1.5f, 1.5f, 1.5f, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controlSet);
        LevelRun run(2);
        run.start();
        // Set after start(), which would otherwise reset it to 1.
        run.g().i = c.controlSet;
        run.gc().PauseBtnUp();
        run.w.frame(3);
        // Set 2 switches C3 off while paused, so resume has to switch it on again as well as
        // restore its scale.
        if (c.controlSet == 2) {
            EXPECT_FALSE(run.on("Controls/C3"));
        }
        // A control counts as hidden if it is off or has zero scale, since the sets use both ways.
        // Set 5 is checked through the plane's controls instead.
        if (c.controlSet <= 3) {
            // Nothing the vehicle rides with shows over the dialog.
            for (const char* ctl : {"Controls/C0", "Controls/C1", "Controls/C2", "Controls/C3"})
                EXPECT_TRUE(!run.on(ctl) || run.scale(ctl) == 0) << ctl;
        }
        if (c.controlSet == 5) {
            EXPECT_EQ(run.scale("Plane/P3"), 0);
        }

        run.gc().ResumeBtnUp();
        EXPECT_FALSE(run.g().pause);
        EXPECT_TRUE(run.on("Hud/Ta"));
        EXPECT_EQ(run.scale("Hud/Ta"), 0);  // back on, still at the pause's zero scale
        EXPECT_FALSE(run.on("Hud/Bar"));
        EXPECT_FALSE(run.kinematic("Vehicle"));
        EXPECT_FALSE(run.w.engine().audioPaused());
        EXPECT_EQ(run.w.engine().timeScale(), 1);
        EXPECT_FALSE(run.g().b_IsDialogOpened);
        for (const char* hud : {"TimerText", "TimerBg", "PauseBtn"}) EXPECT_TRUE(run.enabled<MeshRenderer>(hud));
        EXPECT_EQ(run.scale("Controls/C0"), c.c0);
        EXPECT_EQ(run.scale("Controls/C1"), c.c1);
        EXPECT_EQ(run.scale("Controls/C2"), c.c2);
        EXPECT_EQ(run.scale("Controls/C3"), c.c3);
        EXPECT_EQ(run.on("Controls/C3"), c.c3On);
        EXPECT_EQ(run.scale("Plane/P3"), c.p3);
        EXPECT_EQ(run.kinematic("Cars/Car1"), c.car1Kinematic);

        // The dialog can only slide back to its resting place at x 20 if time runs again, so this
        // also depends on the restored time scale.
        run.w.seconds(0.6f);
        EXPECT_NEAR(run.local("PauseDialog").x, 20, 1e-4f);
    }
}

TEST(Pause, IgnoredOnceTheRunIsLostOrTheTimeOverDialogIsUp) {
    {
        LevelRun run(2);
        run.start();
        run.g().gameover = true;
        run.gc().PauseBtnUp();
        run.w.frame();
        EXPECT_FALSE(run.g().pause);
        EXPECT_EQ(run.tweens("PauseDialog"), 0);
    }
    {
        LevelRun run(2);
        run.start();
        run.g().f_Munites = 0;
        run.g().f_Seconds = 0;
        // With minutes and seconds at zero one frame is enough to raise the time flag, even though
        // 80 hundredths are still showing.
        run.g().f_Miliseconds = 80;
        run.w.frame();
        // An assertion, not an expectation: without the flag the refused press below would prove
        // nothing.
        ASSERT_TRUE(run.g().time);
        Button* pause = run.obj("PauseBtn").GetComponent<Button>();
        pause->Press();
        pause->Release();
        EXPECT_FALSE(run.g().pause);
        EXPECT_EQ(run.tweens("PauseDialog"), 0);
    }
}

TEST(Pause, LosingTheWindowPausesARunningLevelUntilThePlayerResumes) {
    LevelRun run(2);
    run.start();
    run.w.seconds(1);
    // Nobody touches the pause button here; the engine's loss of focus must reach the same pause
    // by itself.
    run.w.engine().LoseFocus();
    EXPECT_TRUE(run.g().pause);
    EXPECT_TRUE(run.kinematic("Vehicle"));
    EXPECT_TRUE(run.w.engine().audioPaused());
    run.w.frame();
    EXPECT_EQ(run.local("PauseDialog").x, 0);
    EXPECT_EQ(run.w.engine().timeScale(), 0);

    // Coming back changes nothing, and a second loss while paused adds nothing.
    run.w.engine().LoseFocus();
    const float left = run.clockLeft();
    run.w.seconds(5);
    EXPECT_TRUE(run.g().pause);
    EXPECT_NEAR(run.clockLeft(), left, LevelRun::kOneFrame);
    // One slide-in and one freeze for two losses: the second found the run already paused.
    EXPECT_EQ(run.tweens("PauseDialog"), 1);
    EXPECT_EQ(run.freezes(), 1);

    Button* resume = run.obj("PauseDialog/ResumeBtn").GetComponent<Button>();
    resume->Press();
    resume->Release();
    EXPECT_FALSE(run.g().pause);
    EXPECT_EQ(run.w.engine().timeScale(), 1);
    run.w.seconds(2);
    // Two seconds of play should take about two off the clock; asking for more than one leaves
    // room for the frames around the resume.
    EXPECT_LT(run.clockLeft(), left - 1) << "the clock runs again";
}

TEST(Pause, LosingTheWindowOnceAResultIsDecidedPausesNothing) {
    // The button's own refusals are the focus pause's; these are the
    // controller's, where a result dialog is up or on its way.
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas below must not capture anything; they reach the
        // run through their argument.
        void (*arrange)(LevelRun&);
    } cases[] = {
        {"time-over dialog", [](LevelRun& r) { r.g().timeover = true; }},
        {"level complete", [](LevelRun&) { GameController::levelcomplet = true; }},
        {"closing steps", [](LevelRun& r) { r.gc().win = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRun run(2);
        run.start();
        c.arrange(run);
        run.w.engine().LoseFocus();
        run.w.frame();
        EXPECT_FALSE(run.g().pause);
        EXPECT_EQ(run.tweens("PauseDialog"), 0);
        // levelcomplet is static and outlives the LevelRun, so it has to be cleared by hand or it
        // would block pausing in later rows and tests. The checks above are expectations, which
        // let the loop get here even when they fail.
        GameController::levelcomplet = false;
    }
}

TEST(Pause, ResumeBeforeTheDialogLandsNeverFreezes) {
    LevelRun run(2);
    run.start();
    run.gc().PauseBtnUp();
    // No frame passes between pause and resume, so the slide-in has been asked for but has not
    // landed. If its completion still fired during the next second, it would stop time in a run
    // that is no longer paused.
    run.gc().ResumeBtnUp();
    run.w.seconds(1);
    EXPECT_EQ(run.freezes(), 0);
    EXPECT_NEAR(run.local("PauseDialog").x, 20, 1e-4f);
}

}  // namespace
}  // namespace rm
