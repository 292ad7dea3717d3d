// The carousel chooser: its opening, paging with the flip-books, the ends at
// levels 1 and 8, and starting the level in view.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "game/menus/locked_look.h"
#include "game/menus/selection_scene.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_image.h"
#include "platform/hud/sprite_animation.h"
#include "tests/game/menus/menu_fixture.h"

namespace rm {
namespace {

using test::MenuWorld;

// Opens the carousel scene with chosen locks already stored and pages through it as a player
// would. The strip first bounces in for about a second; after that each accepted press slides it
// by -8, so level n rests at -8 * (n - 1), and pNum follows. A slide takes two seconds, during
// which the buttons are hidden and further presses are ignored, so tests go through forward() and
// backward(), which wait it out. Play then starts the level in view unless its stored lock is 1.
struct Carousel : MenuWorld {
    // Stored locks, "LEVEL_n_LOCKED" by level, written before the chooser starts.
    explicit Carousel(std::initializer_list<std::pair<int, int>> locks = {}) {
        // The pair {4, 1} stores 1 under "LEVEL_4_LOCKED"; levels not listed keep no key at all.
        for (auto [level, value] : locks) w.settings().SetInt("LEVEL_" + std::to_string(level) + "_LOCKED", value);
        open("Carousel", 1);
        w.frame();
    }
    SelectionScene& chooser() { return behaviour<SelectionScene>("Chooser"); }
    float stripX() { return local("Canvas/Item").x; }
    bool playing(int n) {
        return obj("Canvas/animation" + std::to_string(n)).GetComponent<SpriteAnimation>()->isPlaying();
    }
    // A forward or backward slide and its two seconds.
    void forward() {
        chooser().nextB();
        // The extra tenth makes sure the end-of-slide step has run, since the next press would
        // otherwise be ignored.
        w.seconds(2.1f);
    }
    void backward() {
        chooser().backb();
        w.seconds(2.1f);
    }
};

TEST(SelectionScene, OpeningSlidesTheStripInAndShowsTheLocks) {
    // The 7 shows that the lock is compared with 1 and not merely tested for non-zero; the padlock
    // of level 5 stays off.
    Carousel c({{3, 0}, {4, 1}, {5, 7}});  // only 1 means locked
    c.w.seconds(1.1f);
    EXPECT_FLOAT_EQ(c.stripX(), 0);
    c.w.seconds(1);
    EXPECT_FLOAT_EQ(c.local("Canvas/Item1").x, 0);
    EXPECT_EQ(c.chooser().pNum, 1);
    EXPECT_FALSE(c.on("Canvas/Item/Slot3/Lock"));
    EXPECT_TRUE(c.on("Canvas/Item/Slot4/Lock"));
    EXPECT_FALSE(c.on("Canvas/Item/Slot5/Lock"));
}

TEST(SelectionScene, PagingToLevelEightStopsThere) {
    Carousel c;
    c.w.seconds(1.1f);
    c.chooser().nextB();
    EXPECT_FALSE(c.on("Canvas/Next"));
    EXPECT_FALSE(c.on("Canvas/Back"));
    EXPECT_FALSE(c.on("Canvas/Play"));
    EXPECT_FALSE(c.on("Canvas/MenuBtn"));
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(c.playing(n)) << n;
    c.chooser().nextB();  // ignored while the slide runs
    c.w.seconds(2.1f);
    // Two presses but one step: the second came during the slide and was neither obeyed nor
    // queued.
    EXPECT_EQ(c.chooser().pNum, 2);
    EXPECT_FLOAT_EQ(c.stripX(), -8);
    // After a forward slide the flip-book of the level in view stops while the one left behind
    // goes on playing.
    EXPECT_TRUE(c.playing(1));
    EXPECT_FALSE(c.playing(2));
    for (const char* b : {"Canvas/Next", "Canvas/Back", "Canvas/Play", "Canvas/MenuBtn"}) EXPECT_TRUE(c.on(b)) << b;

    // Six more steps from level 2 reach 8, at 7 * -8 = -56.
    for (int n = 0; n < 6; ++n) c.forward();
    EXPECT_EQ(c.chooser().pNum, 8);
    EXPECT_FLOAT_EQ(c.stripX(), -56);
    EXPECT_FALSE(c.on("Canvas/Next"));
    EXPECT_TRUE(c.on("Canvas/Back"));
    EXPECT_FALSE(c.playing(8));
    EXPECT_TRUE(c.chooser().check1);
    // Next is hidden by now, but forward() calls the operation directly, so check1 is what holds
    // the strip in place.
    c.forward();
    EXPECT_EQ(c.chooser().pNum, 8);
    EXPECT_FLOAT_EQ(c.stripX(), -56);

    c.backward();  // clears the block at the end
    EXPECT_EQ(c.chooser().pNum, 7);
    EXPECT_FALSE(c.chooser().check1);
    c.forward();
    EXPECT_EQ(c.chooser().pNum, 8);
}

TEST(SelectionScene, BackToLevelOneHidesBack) {
    Carousel c;
    c.w.seconds(1.1f);
    c.forward();
    c.backward();
    EXPECT_EQ(c.chooser().pNum, 1);
    EXPECT_FLOAT_EQ(c.stripX(), 0);
    EXPECT_FALSE(c.on("Canvas/Back"));
    EXPECT_TRUE(c.on("Canvas/Next"));
    EXPECT_TRUE(c.on("Canvas/Play"));
    // Arriving back at level 1 stops all eight flip-books, unlike a forward slide, which leaves
    // the previous one playing.
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(c.playing(n)) << n;
    // Nothing lies before level 1: a press there would offer a level 0.
    c.backward();
    EXPECT_EQ(c.chooser().pNum, 1);
    EXPECT_FLOAT_EQ(c.stripX(), 0);
}

TEST(SelectionScene, APressWhileTheStripBouncesInStillLandsOnAnItem) {
    Carousel c;
    c.w.seconds(0.4f);  // the opening bounce is under way
    c.forward();
    // Exactly one step from the rest position 0, not from wherever the bounce had carried the
    // strip when the press came.
    EXPECT_FLOAT_EQ(c.stripX(), -8);
    for (int n = 0; n < 6; ++n) c.forward();
    EXPECT_EQ(c.chooser().pNum, 8);
    EXPECT_FALSE(c.on("Canvas/Next"));
}

TEST(SelectionScene, LoadNextlevelStartsOnlyAnOpenLevel) {
    struct Case {
        const char* lock;  // what "LEVEL_3_LOCKED" holds, or null for missing
        bool starts;
    };
    const Case cases[] = {{"1", false}, {"0", true}, {nullptr, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lock ? k.lock : "missing");
        Carousel c;
        // A null lock skips the write and leaves the key missing, which counts as open.
        if (k.lock) c.w.settings().SetInt("LEVEL_3_LOCKED", std::stoi(k.lock));  // read when Play is pressed
        c.w.seconds(1.1f);
        // Two slides bring level 3 into view, the level whose lock the cases vary.
        c.forward();
        c.forward();
        c.tap("Canvas/Play");
        EXPECT_EQ(c.on("Canvas/Loading"), k.starts);
        // A refused press leaves the current level at its initial 1.
        EXPECT_EQ(c.w.game().i_CurrentLevel, k.starts ? 3 : 1);
        EXPECT_EQ(c.on("Canvas/Play"), !k.starts);
        // Enough frames for the load to complete, and in the refused case for a late one to show
        // up.
        c.w.frame(10);
        EXPECT_EQ(c.sceneName(), k.starts ? "GamePlay" : "Carousel");
    }
}

TEST(SelectionScene, PlayReadsLockedWhileALockedItemIsInView) {
    Carousel c({{2, 1}});
    Image* look = c.obj("Canvas/Play").GetComponent<Image>();
    Button* press = c.obj("Canvas/Play").GetComponent<Button>();
    // Taken while the open level 1 is in view, so the later check compares with the button's own
    // colour; it must differ from the grey or that check would prove nothing.
    const Color open = look->color;
    EXPECT_NE(open, kLockedGrey);
    c.w.seconds(1.1f);
    c.forward();
    EXPECT_EQ(look->color, kLockedGrey);
    EXPECT_FALSE(press->interactable());
    c.backward();
    EXPECT_EQ(look->color, open);
    EXPECT_TRUE(press->interactable());
}

TEST(SelectionScene, SceneBoundFinishes) {
    Carousel c;
    c.w.game().i_CurrentLevel = 8;
    // pNum is still 1 here, so hiding Next at 8 shows that finalsss() goes by the game's current
    // level and not by the item in view.
    c.chooser().finalsss();
    EXPECT_FALSE(c.on("Canvas/Next"));
    EXPECT_TRUE(c.on("Canvas/Back"));
    c.w.game().i_CurrentLevel = 3;
    c.chooser().finalsss();
    EXPECT_TRUE(c.on("Canvas/Next"));

    c.chooser().nextB();
    // Called with no time passed since nextB(), so the slide has not ended by itself. The
    // flip-books come out the other way round from a finished slide: 1 stopped, 2 playing.
    c.chooser().finalss();
    EXPECT_FALSE(c.playing(1));
    EXPECT_TRUE(c.playing(2));
    EXPECT_TRUE(c.on("Canvas/Play"));
}

TEST(SelectionScene, BackToTheMenu) {
    Carousel c;
    // Pressed one frame after opening, so leaving does not have to wait for the strip to settle.
    c.tap("Canvas/MenuBtn");
    c.w.frame();
    EXPECT_EQ(c.sceneName(), "MainMenu");
}

}  // namespace
}  // namespace rm
