// The level-selection screen: the opening slide to the current level, paging
// with its button visibility, lock markers and Play, choosing a level, and
// the loading bar over a real background load of the gameplay scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/level_selection.h"
#include "game/menus/locked_look.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_text.h"
#include "platform/hud/hud_image.h"
#include "tests/game/menus/menu_fixture.h"

namespace rm {
namespace {

using test::MenuWorld;

// Panels are numbered from 1 without padding, as the objects in the scene are named.
std::string PanelPath(int k) { return "Canvas/Panels/Level" + std::to_string(k); }

struct Selection : MenuWorld {
    // Levels 1 to `open` open, the rest locked, as play leaves them.
    explicit Selection(int current, int open = 1, TestWorld::Config c = {}) : MenuWorld(c) {
        // Every lock is written, open ones too: with open at 3, levels 1 to 3 get false and 4 to
        // 12 true. This has to come before the screen opens, since it sets its markers and Play
        // from these keys.
        for (int k = 1; k <= 12; ++k) w.settings().SetBool("LEVEL_" + std::to_string(k) + "_LOCKED", k > open);
        w.game().i_CurrentLevel = current;
        // The parameter named open hides the base class's method, so the call needs the explicit
        // this.
        this->open("LevelSelection", 1);
        w.frame();
    }
    levelselection& sel() { return behaviour<levelselection>("Select"); }
    float panelX(int k) { return local(PanelPath(k)).x; }
    bool nextOn() { return on("Canvas/Next"); }
    bool backOn() { return on("Canvas/Back"); }
    bool playOn() { return on("Canvas/Play"); }
    float barWidth() { return obj("Canvas/Loading/BarFill").GetComponent<ClippedSprite>()->clipWidth(); }
};

TEST(LevelSelection, OpensOnTheCurrentLevel) {
    // Every level, and numbers outside 1 to 12, which open on level 1.
    for (int current = 0; current <= 13; ++current) {
        SCOPED_TRACE(current);
        // The loop's 0, 1 and 13 all come out as level 1; 2 to 12 stand for themselves.
        const int level = current >= 2 && current <= 12 ? current : 1;
        // With all twelve open no lock can hide Play, so the check at the end speaks for the slide
        // alone.
        Selection s(current, 12);
        EXPECT_EQ(s.sel().level, level);
        EXPECT_EQ(s.sel().i, level - 1);
        EXPECT_EQ(s.sel().a, level > 1 ? 1 : 0);
        EXPECT_FALSE(s.backOn());
        EXPECT_EQ(s.nextOn(), level == 1);  // left as authored without a slide
        if (level > 2) {
            // Opening on level 5 puts panel 3 at its left place at once, and only the last step is
            // left to slide. Level 2 has no panel two before it, hence the condition.
            EXPECT_FLOAT_EQ(s.panelX(level - 2), -16);  // snapped on the first running frame
        }
        // Long enough for a slide to finish; the other tests wait the same time before looking at
        // where panels and buttons ended up.
        s.w.seconds(1.1f);
        for (int k = 1; k <= 12; ++k) {
            // With level 5 in the middle, panels 1 to 4 rest at -16 and 6 to 12 at 16.
            const float expected = k < level ? -16.0f : k == level ? 0.0f : 16.0f;
            EXPECT_FLOAT_EQ(s.panelX(k), expected) << "panel " << k;
        }
        // The slide's end brings back both buttons, only back at level 12.
        EXPECT_EQ(s.nextOn(), level != 12);
        EXPECT_EQ(s.backOn(), level > 1);
        EXPECT_TRUE(s.playOn());
    }
}

TEST(LevelSelection, LockMarkersShowOnlyOnLockedLevels) {
    Selection s(1, 3);
    for (int k = 2; k <= 12; ++k) EXPECT_EQ(s.on(PanelPath(k) + "/Lock"), k > 3) << k;
}

TEST(LevelSelection, BeforeTheFirstLocksAreWrittenEveryLevelIsOpen) {
    // The plain menu world is used because Selection would write the locks. A missing key has to
    // read as open.
    MenuWorld m;
    m.open("LevelSelection", 1);
    m.w.frame();
    for (int k = 2; k <= 12; ++k) EXPECT_FALSE(m.on(PanelPath(k) + "/Lock")) << k;
}

TEST(LevelSelection, PagingHidesPlayOnALockedLevelAndBringsItBack) {
    Selection s(3, 3);
    s.w.seconds(1.1f);
    // Play is settled at the press, by the lock of the level coming in. The paging buttons go at
    // the same moment but return only when the slide ends, which is why the checks come both
    // before and after the wait.
    s.tap("Canvas/Next");
    EXPECT_EQ(s.sel().level, 4);
    EXPECT_FALSE(s.playOn());
    EXPECT_FALSE(s.nextOn());
    EXPECT_FALSE(s.backOn());
    s.w.seconds(1.1f);
    EXPECT_FLOAT_EQ(s.panelX(3), -16);
    EXPECT_FLOAT_EQ(s.panelX(4), 0);
    EXPECT_TRUE(s.nextOn());
    EXPECT_TRUE(s.backOn());

    s.tap("Canvas/Back");
    EXPECT_EQ(s.sel().level, 3);
    // Level 3 is open, so Play is back at once, while Next and Back still wait for the slide.
    EXPECT_TRUE(s.playOn());
    EXPECT_FALSE(s.nextOn());
    EXPECT_FALSE(s.backOn());
    s.w.seconds(1.1f);
    EXPECT_FLOAT_EQ(s.panelX(3), 0);
    EXPECT_FLOAT_EQ(s.panelX(4), 16);
    EXPECT_TRUE(s.nextOn());
    EXPECT_TRUE(s.backOn());
}

TEST(LevelSelection, TheEndsOfTheRow) {
    Selection s(2, 12);
    s.w.seconds(1.1f);
    s.sel().back1();
    s.w.seconds(1.1f);
    EXPECT_EQ(s.sel().level, 1);
    EXPECT_FLOAT_EQ(s.panelX(1), 0);
    EXPECT_TRUE(s.nextOn());
    EXPECT_FALSE(s.backOn());  // stop1 brings back only the forward button

    Selection first(1, 12);
    // Called directly, since the Back button is not shown on level 1; the method itself has to
    // hold at the end of the row.
    first.sel().back1();  // no slide yet: nothing to go back to
    EXPECT_EQ(first.sel().i, 0);
    // No slide was even begun, which the panel's place alone could not tell.
    EXPECT_EQ(first.w.trace().count("tween", "Level"), 0);

    Selection last(11, 12);
    last.w.seconds(1.1f);
    last.sel().next1();
    last.w.seconds(1.1f);
    EXPECT_EQ(last.sel().level, 12);
    EXPECT_FALSE(last.nextOn());  // stop2 brings back only the back button
    EXPECT_TRUE(last.backOn());
}

TEST(LevelSelection, AfterSevenForwardSlidesBackShowsNextAtOnce) {
    Selection s(1, 12);
    // Each slide is left to finish before the next, so the seven steps go from level 1 to level 8.
    for (int n = 0; n < 7; ++n) {
        s.sel().next1();
        s.w.seconds(1.1f);
    }
    EXPECT_EQ(s.sel().a, 7);
    s.sel().back1();
    // After fewer slides Next stays hidden until the slide back has ended, as the paging test
    // shows; here it is on at the press, and only Back waits.
    EXPECT_TRUE(s.nextOn());
    EXPECT_FALSE(s.backOn());
}

TEST(LevelSelection, SelectRefusesALockedLevelAndStartsAnOpenOne) {
    Selection s(2, 2);
    s.w.seconds(1.1f);
    s.sel().select(5);
    // Twice the delay of an accepted choice, so finding nothing started means a refusal and not a
    // load still to come.
    s.w.seconds(0.5f);
    EXPECT_FALSE(s.on("Canvas/Loading"));
    EXPECT_FALSE(s.sel().isok);

    s.tap(PanelPath(2) + "/Ride");
    // The background is hidden by scaling it to zero, not by switching it off, so the scale is
    // what to look at.
    EXPECT_FLOAT_EQ(s.obj("Canvas/Bg").transform().localScale().x, 0);
    EXPECT_TRUE(s.on("Canvas/Loading"));
    EXPECT_EQ(s.w.game().i_CurrentLevel, 2);
    // The load begins about a quarter of a second after the press: not yet at 0.2 seconds, but
    // under way at 0.26.
    s.w.seconds(0.2f);
    EXPECT_FALSE(s.sel().isok);
    s.w.seconds(0.06f);
    EXPECT_TRUE(s.sel().isok);
    EXPECT_EQ(s.w.game().i_CurrentLevel, 2);
    s.w.frame(10);
    EXPECT_EQ(s.sceneName(), "GamePlay");
}

TEST(LevelSelection, AButtonPressedDuringASlideCannotStartTheLockedLevelComingIn) {
    Selection s(1, 1);
    s.sel().next1();  // level 2, locked, slides in; level 1's button is still on screen
    s.w.seconds(0.2f);
    // The level on offer is already 2 although the card pressed belongs to level 1. The press must
    // start neither of them.
    s.tap(PanelPath(1) + "/Ride");
    s.w.seconds(0.5f);
    EXPECT_FALSE(s.sel().isok);
    EXPECT_FALSE(s.on("Canvas/Loading"));
    EXPECT_EQ(s.sceneName(), "LevelSelection");
}

TEST(LevelSelection, TheLevelLoadedIsTheOnePressedAndIsCheckedAgainstTheLocksAsItLoads) {
    // RIDE on level 1, then Next before the load: level 1 loads, not locked level 2.
    {
        Selection s(1, 1);
        s.tap("Canvas/Play");
        // This moves the level on offer to 2 while the load of level 1 is waiting, so the load
        // must go by the level remembered from the press.
        s.sel().next1();
        s.w.seconds(0.1f);
        s.sel().next1();
        // With the 0.1 above this makes 0.26 seconds since Play, just past the delay. A delay
        // started afresh by Next would not have run out yet.
        s.w.seconds(0.16f);
        EXPECT_TRUE(s.sel().isok);
        EXPECT_EQ(s.w.game().i_CurrentLevel, 1);
        s.w.frame(10);
        EXPECT_EQ(s.sceneName(), "GamePlay");
    }
    // The level locked between the press and its load: refused as it loads,
    // and the screen comes back with the level on offer.
    for (bool byCard : {false, true}) {
        SCOPED_TRACE(byCard ? "card" : "play");
        Selection s(2, 2);
        s.w.seconds(1.1f);
        if (byCard) s.tap(PanelPath(2) + "/Ride");
        else s.tap("Canvas/Play");
        EXPECT_TRUE(s.on("Canvas/Loading"));
        // Locked after the press was accepted but before the delay has run out, so only a second
        // look at the lock, made at the load, can catch it.
        s.w.settings().SetBool("LEVEL_2_LOCKED", true);
        s.w.seconds(0.4f);
        EXPECT_FALSE(s.sel().isok);
        EXPECT_EQ(s.w.game().i_CurrentLevel, 2);  // as the screen opened: nothing was chosen
        EXPECT_FALSE(s.on("Canvas/Loading"));
        // The refusal has to undo what the press did: the loading panel goes and the background
        // returns to full scale. Play stays hidden because its level is now locked.
        EXPECT_FLOAT_EQ(s.obj("Canvas/Bg").transform().localScale().x, 1);
        EXPECT_FALSE(s.playOn());
        s.w.frame(10);
        EXPECT_EQ(s.sceneName(), "LevelSelection");
    }
}

TEST(LevelSelection, ALockedCardsRideReadsLockedAndTakesNoPress) {
    Selection s(1, 2);
    // The three parts of a card's button are read apart: the words from a child object, the colour
    // and whether it answers from the button itself. A card changed in only one of them would
    // still mislead.
    const auto label = [&](int k) { return s.obj(PanelPath(k) + "/Ride/Label").GetComponent<TextMesh>()->text; };
    const auto colour = [&](int k) { return s.obj(PanelPath(k) + "/Ride").GetComponent<Image>()->color; };
    const auto answers = [&](int k) { return s.obj(PanelPath(k) + "/Ride").GetComponent<Button>()->interactable(); };
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(label(k), "RIDE");
        EXPECT_NE(colour(k), kLockedGrey);
        EXPECT_TRUE(answers(k));
    }
    // Level 3 is the first locked one after two open, and 12 is the end of the row.
    for (int k : {3, 12}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(label(k), kLockedLabel);
        EXPECT_EQ(colour(k), kLockedGrey);
        EXPECT_FALSE(answers(k));
    }
}

TEST(LevelSelection, RidesAtTheFullRateWhateverTheMenuAsked) {
    MenuWorld m;
    // Set before the screen opens, so the values found afterwards must have been written by the
    // screen itself.
    m.w.engine().screen().targetFrameRate = 30;  // as the main menu leaves it
    m.w.engine().screen().vSyncCount = 0;
    m.open("LevelSelection", 1);
    m.w.frame();
    EXPECT_EQ(m.w.engine().screen().targetFrameRate, 60);
    EXPECT_EQ(m.w.engine().screen().vSyncCount, 1);
}

TEST(LevelSelection, OpenedOnALockedLevelPlayIsHidden) {
    // No paging has happened, so hiding Play cannot be left to the Next and Back handlers; opening
    // has to look at the lock too.
    Selection s(4, 3);
    EXPECT_FALSE(s.playOn());
}

TEST(LevelSelection, PlayHidesTheButtonsAndAsksForAnInterstitial) {
    Selection s(1, 1);
    s.w.engine().scenes().SetObjectsPerFrame(20);  // still loading when looked at
    // The banner is already up from opening the screen, before anything is pressed; the press then
    // takes it down once.
    EXPECT_EQ(s.w.trace().count("ad", "show_banner"), 1);
    s.tap("Canvas/Play");
    for (const char* o : {"Canvas/Play", "Canvas/Next", "Canvas/Back", "Canvas/Bg"})
        EXPECT_FLOAT_EQ(s.obj(o).transform().localScale().x, 0) << o;
    EXPECT_EQ(s.w.trace().count("ad", "hide_banner"), 1);
    EXPECT_EQ(s.w.trace().count("ad", "show_interstitial"), 1);
    EXPECT_TRUE(s.on("Canvas/Loading"));
    s.w.seconds(0.3f);
    EXPECT_TRUE(s.sel().isok);
}

TEST(LevelSelection, WithoutAdvertisingTheLevelStillLoads) {
    TestWorld::Config noAds;
    noAds.ads = false;
    Selection s(1, 1, noAds);
    s.sel().Play();
    s.w.seconds(0.3f);
    s.w.frame(10);
    EXPECT_EQ(s.sceneName(), "GamePlay");
    // Counting without a second name takes in every advertising call, the banner on opening
    // included.
    EXPECT_EQ(s.w.trace().count("ad"), 0);
}

TEST(LevelSelection, TheBarFollowsTheBackgroundLoad) {
    Selection s(1, 1);
    // Building only 20 objects a frame spreads the load over several frames, which gives the bar
    // something to follow.
    s.w.engine().scenes().SetObjectsPerFrame(20);
    s.sel().select(1);
    s.w.seconds(0.26f);
    ASSERT_TRUE(s.sel().isok);
    std::vector<float> widths;
    // The scene is looked at before the bar is read, because the bar goes with the old scene. The
    // limit of 100 frames turns a load that never ends into a failed check instead of a hang.
    for (int f = 0; f < 100 && s.sceneName() == "LevelSelection"; ++f) {
        widths.push_back(s.barWidth());
        s.w.frame();
    }
    EXPECT_EQ(s.sceneName(), "GamePlay");
    // With one sample or none the comparison below would pass without comparing anything, and
    // back() must not be called on an empty list.
    ASSERT_GE(widths.size(), 5u);
    for (std::size_t f = 1; f < widths.size(); ++f) EXPECT_GT(widths[f], widths[f - 1]) << f;
    // The new scene takes over before the bar is drawn full, so the last width seen stays under 1.
    EXPECT_LT(widths.back(), 1.0f);
}

TEST(LevelSelection, BackToTheMenu) {
    Selection s(1);
    s.tap("Canvas/MenuBtn");
    s.w.frame();
    EXPECT_EQ(s.sceneName(), "MainMenu");
}

}  // namespace
}  // namespace rm
