// The controller's watch each frame: the clock at 0:00 in each run state, and
// a win that waited out a pause.
#include <gtest/gtest.h>

#include "platform/hud/button.h"
#include "tests/game/levelrun/level_run_fixture.h"

namespace rm {
namespace {

using test::LevelRun;

// The clock in its last second: 0:00 and the hundredths running out.
void LastSecond(LevelRun& run) {
    run.g().f_Munites = 0;
    run.g().f_Seconds = 0;
    run.g().f_Miliseconds = 90;
    run.g().b_IsTimeEnable = true;
}

TEST(RunControl, ARunningClockLeavesTheRunAlone) {
    LevelRun run(2);
    run.start();
    run.w.seconds(2);
    EXPECT_FALSE(run.g().time);
    EXPECT_EQ(run.tweens("TimeOverDialog"), 0);
    EXPECT_TRUE(run.enabled<Button>("PauseBtn"));
}

TEST(RunControl, ClockAtZeroTurnsIntoTimeOverOnEveryFrameOfTheLastSecond) {
    LevelRun run(2);
    run.start();
    LastSecond(run);
    run.w.frame();
    EXPECT_TRUE(run.g().time);
    EXPECT_FALSE(run.enabled<Button>("PauseBtn"));
    EXPECT_EQ(run.tweens("TimeOverDialog"), 1);
    EXPECT_EQ(run.g().check1, 1);  // time over came first: a win now shows it again

    // Each frame asks for the slide-in again (the running one stays) and for
    // another interstitial; the clock then stops itself at zero.
    run.w.seconds(1.2f);
    EXPECT_TRUE(run.g().gameover);
    EXPECT_TRUE(run.g().b_IsGameOver);
    EXPECT_FALSE(run.g().b_IsTimeEnable);
    EXPECT_EQ(run.tweens("TimeOverDialog"), 1);
    EXPECT_GT(run.interstitials(), 30);
    EXPECT_EQ(run.freezes(), 1);
    EXPECT_FALSE(run.gc().win);

    // Stopped: once the requests already made have run out nothing more is
    // asked for, and a later win shows nothing.
    run.w.engine().SetTimeScale(1);
    run.w.seconds(1);
    const int asked = run.interstitials();
    run.w.seconds(1);
    EXPECT_EQ(run.interstitials(), asked);
    run.gc().ShowLevelCompleteDialog();
    run.w.frame();
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);
    EXPECT_TRUE(run.gc().win);
}

TEST(RunControl, ClockAtZeroInEachRunState) {
    struct Case {
        const char* name;
        bool gamewin, pause, gameover;
        int check1;
        int timeOverTweens, levelCompleteTweens, check1After;
        bool time;
    };
    const Case cases[] = {
        {"paused", false, true, false, 0, 0, 0, 0, false},
        {"lost", false, false, true, 0, 1, 0, 1, false},
        // The waiting win is the outcome: time over never slides in over it.
        {"won, dialog waiting", true, false, false, 2, 0, 1, 2, false},
        {"won, paused, dialog waiting", true, true, false, 2, 0, 1, 2, false},
        {"won first, time over already shown", true, false, false, 1, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run(2);
        run.start();
        LastSecond(run);
        run.g().gamewin = c.gamewin;
        run.g().pause = c.pause;
        run.g().gameover = c.gameover;
        run.g().check1 = c.check1;
        run.w.frame();
        EXPECT_EQ(run.tweens("TimeOverDialog"), c.timeOverTweens);
        EXPECT_EQ(run.tweens("LevelCompleteDialog"), c.levelCompleteTweens);
        EXPECT_EQ(run.g().check1, c.check1After);
        EXPECT_EQ(run.g().time, c.time);
    }
}

TEST(RunControl, AWinReachedWhilePausedShowsOnTheFirstFrameAfterResume) {
    LevelRun run(3);
    run.start();
    run.gc().PauseBtnUp();
    run.w.frame(2);
    run.g().gamewin = true;
    run.g().check1 = 2;
    run.w.frame(5);
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 0);

    run.gc().ResumeBtnUp();
    run.w.frame();
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 1);
    EXPECT_FALSE(run.w.settings().GetBool("LEVEL_4_LOCKED", true));
    run.w.frame(10);
    EXPECT_EQ(run.tweens("LevelCompleteDialog"), 1);
}

TEST(RunControl, AClockFrozenInItsLastSecondStopsAskingForInterstitials) {
    // Lost a second and a half before time ran out: the game-over dialog's
    // freeze lands while the clock still counts its last second.
    LevelRun run(2);
    run.start();
    run.g().f_Munites = 0;
    run.g().f_Seconds = 1;
    run.g().f_Miliseconds = 50;
    run.g().gameover = true;
    run.gc().ShowGameOverDialog();
    run.w.seconds(1.1f);
    ASSERT_EQ(run.w.engine().timeScale(), 0);
    ASSERT_TRUE(run.g().b_IsTimeEnable);
    EXPECT_EQ(run.g().check1, 1);
    const std::size_t waiting = run.w.engine().scheduler().runningRoutines();
    run.w.seconds(10);
    EXPECT_EQ(run.w.engine().scheduler().runningRoutines(), waiting);

    // Leaving for the menu lets the requests already made go, and no more.
    const int before = run.interstitials();
    run.gc().MenuBtnUp();
    run.w.seconds(1);
    EXPECT_LE(run.interstitials() - before, static_cast<int>(waiting));
}

TEST(RunControl, ForcesLandscapeEveryFrame) {
    LevelRun run(1);
    run.start();
    run.w.engine().screen().landscapeLeft = false;
    run.w.frame();
    EXPECT_TRUE(run.w.engine().screen().landscapeLeft);
}

}  // namespace
}  // namespace rm
