// Leaving a finished run: next level, replay and main menu, with their
// timings and scene loads, and the store page.
#include <gtest/gtest.h>

#include "tests/game/levelrun/level_run_fixture.h"

namespace rm {
namespace {

using test::LevelRun;

// A completed level, frozen by its dialog.
void Complete(LevelRun& run) {
    run.start();
    // Opens the dialog directly, so no zone has to be entered and gamewin is left for the tests to
    // set.
    run.gc().ShowLevelCompleteDialog();
    // The dialog stops time only after a delay, so the freeze has to be waited for.
    run.w.seconds(1.1f);
    // A failed ASSERT leaves only this helper; the calling test still runs on.
    ASSERT_EQ(run.w.engine().timeScale(), 0);
}

// For i and a the cleared value is 1, not 0. Callers first set some of these fields to other
// values, so that the clearing can be seen.
void ExpectRunFlagsCleared(GameManager& g) {
    EXPECT_EQ(g.i, 1);
    EXPECT_EQ(g.a, 1);
    EXPECT_FALSE(g.gameover);
    EXPECT_FALSE(g.gamewin);
    EXPECT_FALSE(g.pause);
    EXPECT_FALSE(g.time);
    EXPECT_FALSE(g.b_IsTimeEnable);
}

TEST(Leaving, NextLevelGoesToLevelSelectionHalfASecondLater) {
    LevelRun run(3);
    Complete(run);
    // Showing the dialog for level 3 has already unlocked level 4, before any button is pressed.
    EXPECT_FALSE(run.w.settings().GetBool("LEVEL_4_LOCKED", true));
    run.g().i = 3;
    run.g().a = 2;
    run.g().gamewin = true;
    run.gc().NextLevelBtnUp();
    // The dialog left time stopped, so the button must start it again at once, ahead of the
    // half-second wait.
    EXPECT_EQ(run.w.engine().timeScale(), 1);
    run.w.seconds(0.45f);
    // The level number moves on together with the scene load, not on the press: still 3 at 0.45
    // seconds, 4 at 0.55.
    EXPECT_EQ(run.g().i_CurrentLevel, 3);
    EXPECT_EQ(run.w.trace().count("scene"), 1);  // only the first load
    run.w.seconds(0.1f);
    EXPECT_EQ(run.g().i_CurrentLevel, 4);
    ExpectRunFlagsCleared(run.g());
    EXPECT_TRUE(run.w.engine().audioPaused());
    EXPECT_EQ(run.loadedScene(), 1);
    EXPECT_EQ(run.w.engine().scene()->name(), "Select");
}

// Unlike the next-level button, replay clears the run at once and loads on the very next frame.
TEST(Leaving, ReplayLoadsTheSameLevelAgain) {
    LevelRun run(6);
    Complete(run);
    run.g().check1 = 2;
    run.g().gameover = true;
    run.gc().ReplayBtnUp();
    ExpectRunFlagsCleared(run.g());
    EXPECT_EQ(run.g().check1, 0);
    EXPECT_EQ(run.w.engine().timeScale(), 1);
    EXPECT_TRUE(run.w.engine().audioPaused());  // until the new run sets itself up
    run.w.frame();
    // The first load and the replay's. That one frame also runs the new scene's set-up, which
    // turns the sound back on.
    EXPECT_EQ(run.w.trace().count("scene"), 2);
    EXPECT_EQ(run.loadedScene(), 2);
    EXPECT_EQ(run.g().i_CurrentLevel, 6);
    EXPECT_TRUE(run.on("Level6"));
    EXPECT_FALSE(run.gc().win);
    EXPECT_FALSE(run.w.engine().audioPaused());
}

TEST(Leaving, MainMenuShowsLoadingThenAnInterstitialThenTheMenu) {
    LevelRun run(2);
    Complete(run);
    // Counted after the level is completed, so an advert shown by then does not matter.
    const int ads = run.interstitials();
    run.g().b_IsDialogOpened = true;
    run.gc().MenuBtnUp();
    EXPECT_TRUE(run.on("Hud/Loading"));
    ExpectRunFlagsCleared(run.g());
    EXPECT_FALSE(run.g().b_IsDialogOpened);
    EXPECT_EQ(run.w.engine().timeScale(), 1);

    // Two waits of two seconds: the advert falls between 1.9 and 2.1, the menu between 3.9 and
    // 4.1.
    run.w.seconds(1.9f);
    EXPECT_EQ(run.interstitials(), ads);
    run.w.seconds(0.2f);
    EXPECT_EQ(run.interstitials(), ads + 1);
    run.w.seconds(1.8f);
    EXPECT_EQ(run.w.trace().count("scene"), 1);  // only the first load
    run.w.seconds(0.2f);
    EXPECT_EQ(run.loadedScene(), 0);
    EXPECT_EQ(run.w.engine().scene()->name(), "Menu");
}

TEST(Leaving, RateUsOpensTheStorePage) {
    LevelRun run(2);
    run.start();
    run.w.call("GamePlay", "rateus");
    ASSERT_EQ(run.w.trace().count("browser"), 1);
    // Compared with the engine's own setting, so the test holds whatever address is configured.
    EXPECT_EQ(run.w.trace().last("browser")->value("address", ""), run.w.engine().web().storePage);
}

}  // namespace
}  // namespace rm
