// The level 1 hint tag: shown once per run, hidden again after a pause.
#include <gtest/gtest.h>

#include "game/objectives/tag_hint.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

// The tag is at full size by 1 s, still full at 4.9 s and gone by 6.1 s.
TEST(HintTag, PopsUpOnceInLevelOneAndShrinksAwayFourSecondsLater) {
    TestWorld w;
    SceneObject& tag = w.make("tag1");
    tag.transform().SetLocalScale(Vec3(0));
    w.make("Hints").AddComponent<tagScrript>();
    w.game().i_CurrentLevel = 1;
    w.frame();
    // The flag is used up in the first frame, when the tag starts to show, not when it has gone.
    EXPECT_FALSE(w.game().firsttimetag);
    w.seconds(1);
    EXPECT_NEAR(tag.transform().localScale().x, 1, 1e-4f);
    w.seconds(3.9f);
    EXPECT_NEAR(tag.transform().localScale().x, 1, 1e-4f);
    w.seconds(1.2f);
    EXPECT_NEAR(tag.transform().localScale().x, 0, 1e-4f);
    w.seconds(3);
    // Two tweens in all, one up and one down; the three extra seconds must not start another.
    EXPECT_EQ(w.trace().count("tween", "tag1"), 2);
}

TEST(HintTag, NeverInOtherLevelsOrWhenNotWanted) {
    struct Case {
        int level;
        bool first, wanted;
    };
    // Each case breaks just one of the three conditions.
    for (const Case c : {Case{2, true, true}, Case{1, false, true}, Case{1, true, false}}) {
        TestWorld w;
        w.make("tag1").transform().SetLocalScale(Vec3(0));
        w.make("Hints").AddComponent<tagScrript>();
        w.game().i_CurrentLevel = c.level;
        w.game().firsttimetag = c.first;
        w.game().showtag = c.wanted;
        w.seconds(2);
        EXPECT_EQ(w.trace().count("tween"), 0);
        // A hint that was refused must not use up the flag.
        EXPECT_EQ(w.game().firsttimetag, c.first);
    }
}

}  // namespace
}  // namespace rm
