// A level run that loses the window's focus pauses as the pause button
// would, and stays paused; where the button would not answer, nothing moves.
#include <gtest/gtest.h>

#include "game/levelrun/focus_pause.h"
#include "platform/hud/button.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/game/levelrun/level_run_fixture.h"

namespace rm {
namespace {

using test::LevelRun;

TEST(FocusPause, PausesTheRunUntilThePlayerResumes) {
    LevelRun run(3);
    run.start();
    run.w.seconds(1);
    ASSERT_TRUE(PauseForLostFocus(*run.w.engine().scene()));
    EXPECT_TRUE(run.g().pause);
    EXPECT_TRUE(run.kinematic("Vehicle"));
    EXPECT_FALSE(run.obj("PauseBtn").GetComponent<Button>()->pressed());
    run.w.frame();
    EXPECT_EQ(run.local("PauseDialog").x, 0);
    EXPECT_EQ(run.w.engine().timeScale(), 0);

    // Losing it again, or many seconds passing, changes nothing: only resume brings play back.
    EXPECT_FALSE(PauseForLostFocus(*run.w.engine().scene()));
    run.w.seconds(5);
    EXPECT_TRUE(run.g().pause);
    EXPECT_EQ(run.local("PauseDialog").x, 0);
    run.gc().ResumeBtnUp();
    EXPECT_FALSE(run.g().pause);
    EXPECT_EQ(run.w.engine().timeScale(), 1);
}

TEST(FocusPause, LeavesARunAlone_WhereItMayNotBePaused) {
    struct Case {
        const char* why;
        bool go;  // GO! pressed on the brief
        void (*set)(LevelRun&);
    };
    const Case cases[] = {
        {"won", true, [](LevelRun& r) { r.g().gamewin = true; }},
        {"lost", true, [](LevelRun& r) { r.g().gameover = true; }},
        {"out of time", true, [](LevelRun& r) { r.g().time = true; }},
        {"waiting for GO!", false, [](LevelRun&) {}},
        {"on the way to the menu", true, [](LevelRun& r) { r.gc().MenuBtnUp(); }},
        {"a fade has the screen", true, [](LevelRun& r) { r.obj("Hud/FadeImg").SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LevelRun run(2);
        if (c.go) run.start();
        else run.startUnderBrief();
        c.set(run);
        EXPECT_FALSE(PauseForLostFocus(*run.w.engine().scene()));
        run.w.frame();
        EXPECT_FALSE(run.g().pause);
        EXPECT_EQ(run.local("PauseDialog").x, 20);
    }
}

TEST(FocusPause, PausesALiveRunEvenJustAfterAStepTookTheButtonAway) {
    // A cut-scene step may take the button away for a frame (the lift going
    // down once the enemy is beaten): the run can still be lost, so it pauses.
    LevelRun run(1);
    run.start();
    run.w.seconds(1);
    Button* b = run.obj("PauseBtn").GetComponent<Button>();
    b->SetEnabled(false);
    run.obj("PauseBtn").GetComponent<MeshRenderer>()->SetEnabled(false);
    run.w.engine().LoseFocus();
    EXPECT_TRUE(run.g().pause);
    run.w.frame();
    EXPECT_EQ(run.local("PauseDialog").x, 0);
    EXPECT_EQ(run.w.engine().timeScale(), 0);
}

}  // namespace
}  // namespace rm
