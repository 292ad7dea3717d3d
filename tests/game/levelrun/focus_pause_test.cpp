// A level run that loses the window's focus pauses as the pause button
// would, and stays paused; where the button would not answer, nothing moves.
#include <gtest/gtest.h>

#include "game/levelrun/focus_pause.h"
#include "platform/hud/button.h"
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

TEST(FocusPause, LeavesARunAlone_WhereThePauseButtonWouldNotAnswer) {
    struct Case {
        const char* why;
        void (*set)(LevelRun&);
    };
    const Case cases[] = {
        {"won", [](LevelRun& r) { r.g().gamewin = true; }},
        {"lost", [](LevelRun& r) { r.g().gameover = true; }},
        {"out of time", [](LevelRun& r) { r.g().time = true; }},
        {"button disabled", [](LevelRun& r) { r.obj("PauseBtn").GetComponent<Button>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LevelRun run(2);
        run.start();
        c.set(run);
        EXPECT_FALSE(PauseForLostFocus(*run.w.engine().scene()));
        run.w.frame();
        EXPECT_FALSE(run.g().pause);
        EXPECT_EQ(run.local("PauseDialog").x, 20);
    }
}

}  // namespace
}  // namespace rm
