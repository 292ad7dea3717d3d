// The race to the pier: progress along the course, the player's place on the
// HUD, the rivals held on the grid until GO!, and the rule that a rival
// finishing first ends an open run lost, and only an open one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/riding/ai_rider.h"
#include "game/riding/race_place.h"
#include "platform/hud/hud_text.h"
#include "tests/game/levelrun/level_run_fixture.h"

namespace rm {
namespace {

using test::LevelRun;

// Progress is the distance along the course to the spot nearest the rider, so the leg is picked
// first. {30, 40} lies 30 from the northward leg and 60 from the eastward one, giving 40. {20, 96}
// lies 20 from the first and 4 from the second, giving 100 + 20. Only the two outer ends run on:
// {70, 100} counts 170 on a course 150 long, while {-3, 103} by the corner is held at 100.
TEST(CourseProgress, MeasuresAlongTheNearestLegAndRunsOnPastBothEnds) {
    // North 100, then east 50.
    const std::vector<Vec2> course = {{0, 0}, {0, 100}, {50, 100}};
    struct Case {
        Vec2 at;
        float progress;
        const char* why;
    };
    const Case cases[] = {
        {{0, 0}, 0, "on the start"},
        {{0, 40}, 40, "up the first leg"},
        {{30, 40}, 40, "in a lane beside it"},
        {{0, -8}, -8, "on the grid behind the start"},
        {{20, 100}, 120, "along the second leg"},
        {{70, 100}, 170, "run on past the finish"},
        {{20, 96}, 120, "nearer the second leg than the first"},
        {{-3, 103}, 100, "round the corner's outside"},
    };
    for (const Case& c : cases) EXPECT_NEAR(CourseProgress(course, c.at), c.progress, 1e-3f) << c.why;
}

// With no points, one point or two equal points there is no direction to measure along, so the
// answer is a plain 0 wherever the rider stands.
TEST(CourseProgress, ACourseWithoutALegMeasuresNothing) {
    EXPECT_EQ(CourseProgress({}, {4, 5}), 0.0f);
    EXPECT_EQ(CourseProgress({{1, 1}}, {4, 5}), 0.0f);
    EXPECT_EQ(CourseProgress({{1, 1}, {1, 1}}, {4, 5}), 0.0f);
    // A repeated point is no leg of its own.
    EXPECT_NEAR(CourseProgress({{0, 0}, {0, 0}, {0, 10}}, {0, 4}), 4.0f, 1e-4f);
}

// The suffix depends on the last two digits before the last one: 111 leaves 11 and takes "th",
// although it ends in 1 as 101 does.
TEST(RacePlaceText, Ordinals) {
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                 {22, "22nd"}, {101, "101st"}, {111, "111th"}};
    for (const auto& [n, text] : cases) {
        char buf[16];
        const int len = WriteOrdinal(buf, sizeof buf, n);
        // The string is built from the returned length, so that length must match the characters
        // written.
        EXPECT_EQ(std::string(buf, static_cast<std::size_t>(len)), text);
    }
}

// The gameplay test scene in level 11 with a race laid out in code: a course
// north from z 0 to z 100, the player's marker and three rivals.
struct Race {
    // Declared first because the constructor body makes its objects in this run's world; the raw
    // pointers below refer to objects of that world.
    LevelRun run{11};
    RacePlace* race = nullptr;
    SceneObject* me = nullptr;
    std::vector<SceneObject*> rivals;
    SceneObject* label = nullptr;

    // Everything is wired up before run.start(), which each test calls itself, so a test can still
    // blank a field or add a component first.
    Race() {
        SceneObject& start = run.w.make("Start");
        SceneObject& finish = run.w.make("Finish");
        finish.transform().SetPosition({0, 0, 100});
        me = &run.w.make("Me");
        label = &run.w.make("Place");
        // Hidden from the outset, so a label found active later was shown by the race.
        label->SetActive(false);
        run.w.make("Text", label).AddComponent<TextMesh>();
        SceneObject& o = run.w.make("Race");
        race = o.AddComponent<RacePlace>();
        // The rivals stand at x 10, 15 and 20, all at z 4, which puts them 4 ahead of a player
        // left at the start.
        for (int i = 0; i < 3; ++i) {
            SceneObject& r = run.w.make("Rival" + std::to_string(i));
            r.transform().SetPosition({10.0f + 5.0f * static_cast<float>(i), 0, 4});
            race->rivals.push_back(r.ref());
            rivals.push_back(&r);
        }
        race->player = me->ref();
        race->course = {start.ref(), finish.ref()};
        // Close enough to finish is a distance, not a line: at x 3 a rival at z 94 is still 6.7
        // away, at z 97 it is 4.2 away and home.
        race->finishRadius = 5;
        race->label = label->ref();
    }
    // The z comes first because the course runs along it; x only chooses a lane.
    static void Put(SceneObject& o, float z, float x = 0) { o.transform().SetPosition({x, 0, z}); }
    std::string text() { return label->GetComponentInChildren<TextMesh>()->text; }
    int beatenDialogs() { return run.tweens("BeatenDialog"); }
};

TEST(RacePlace, ThePlaceFollowsTheOrderAlongTheCourse) {
    Race r;
    r.run.start();
    r.run.w.frame();
    EXPECT_TRUE(r.label->activeSelf());
    EXPECT_EQ(r.race->racers, 4);
    EXPECT_EQ(r.race->place, 4) << "behind the rolling start";
    EXPECT_EQ(r.text(), "4th / 4");
    struct Step {
        float me, rival0, rival1, rival2;
        int place;
        const char* text;
    };
    // The place is one more than the number of rivals ahead. In the first row 30 and 25 are ahead
    // of 20, so 3rd; the last two rows differ only in one rival moving from 59 to 61 past the
    // player's 60.
    const Step steps[] = {
        {20, 10, 30, 25, 3, "3rd / 4"},
        {28, 10, 30, 25, 2, "2nd / 4"},
        {60, 40, 59, 50, 1, "1st / 4"},
        {60, 40, 61, 50, 2, "2nd / 4"},
    };
    for (const Step& s : steps) {
        Race::Put(*r.me, s.me, -40);   // a lane of its own, far to the west
        Race::Put(*r.rivals[0], s.rival0, 10);
        Race::Put(*r.rivals[1], s.rival1, 15);
        Race::Put(*r.rivals[2], s.rival2, 20);
        r.run.w.frame();
        EXPECT_EQ(r.race->place, s.place) << s.text;
        EXPECT_EQ(r.text(), s.text);
    }
    // A rival that leaves the race is out of the field.
    r.rivals[1]->SetActive(false);
    r.run.w.frame();
    EXPECT_EQ(r.race->racers, 3);
    // The rival at 61 was the one ahead of the player's 60, so removing it changes both the place
    // and the field size.
    EXPECT_EQ(r.text(), "1st / 3");
    EXPECT_FALSE(r.race->beaten);
}

TEST(RacePlace, TheRivalsWaitOnTheGridUntilGo) {
    Race r;
    auto* rider = r.rivals[0]->AddComponent<bikeAIv2>();
    // Switched off before the start, so finding it enabled after the brief shows that the start of
    // the race did it.
    rider->SetEnabled(false);
    r.run.startUnderBrief();
    r.run.w.frame(3);
    EXPECT_FALSE(r.race->started);
    EXPECT_FALSE(rider->enabled());
    EXPECT_FALSE(r.label->activeSelf()) << "no place under the brief";
    r.run.gc().okbtn();
    r.run.w.frame();
    EXPECT_TRUE(r.race->started);
    EXPECT_TRUE(rider->enabled());
}

TEST(RacePlace, ARivalHomeFirstEndsTheOpenRunLostOnce) {
    Race r;
    r.run.start();
    Race::Put(*r.me, 80);
    Race::Put(*r.rivals[2], 94, 3);   // 6.7 from the finish: not yet
    r.run.w.frame();
    EXPECT_FALSE(r.race->beaten);
    EXPECT_EQ(r.race->place, 2);
    Race::Put(*r.rivals[2], 97, 3);
    // Several frames with the rival inside the radius: the loss must be declared on one of them
    // and not repeated on the rest.
    r.run.w.frame(5);
    EXPECT_TRUE(r.race->beaten);
    EXPECT_TRUE(r.run.g().gameover);
    EXPECT_EQ(r.beatenDialogs(), 1);
    EXPECT_FALSE(r.label->activeSelf()) << "the place goes with the ride's HUD";
    // The player reaching the pier now wins nothing.
    r.run.enter("Zones/wining6");
    r.run.gc().ShowLevelCompleteDialog();
    // A second rival comes within the radius as well, and must not bring up another dialog.
    Race::Put(*r.rivals[0], 99);
    r.run.w.seconds(1.5f);
    EXPECT_EQ(r.beatenDialogs(), 1);
    EXPECT_EQ(r.run.tweens("LevelCompleteDialog"), 0);
    EXPECT_EQ(r.run.local("BeatenDialog").x, 0);
    // The lost run must not write the next level's lock setting, even though the win zone was
    // entered and the win dialog asked for.
    EXPECT_EQ(r.run.w.trace().count("setting", "LEVEL_12_LOCKED"), 0);
}

// Each case settles the run in its own way before a rival is put right on the finish. A fresh Race
// per case keeps one outcome's flags from reaching the next.
TEST(RacePlace, ARivalHomeAfterTheRunIsDecidedChangesNothing) {
    struct Case {
        const char* why;
        void (*decide)(LevelRun&);
        const char* dialog;   // the outcome on screen, or null
    };
    // The first case sets only the win flag with no dialog up, so the flag alone must be enough to
    // keep the rival from ending the run.
    const Case cases[] = {
        {"the win claimed", [](LevelRun& run) { run.g().gamewin = true; }, nullptr},
        {"the level complete", [](LevelRun& run) { run.gc().ShowLevelCompleteDialog(); }, "LevelCompleteDialog"},
        {"a crash", [](LevelRun& run) { run.gc().ShowGameOverDialog(); run.g().gameover = true; }, "GameOverDialog"},
        {"the clock out", [](LevelRun& run) { run.g().b_IsGameOver = true; run.gc().ShowTimeOver(); }, "TimeOverDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Race r;
        r.run.start();
        r.run.w.frame();
        c.decide(r.run);
        Race::Put(*r.rivals[0], 100);
        r.run.w.frame(5);
        EXPECT_FALSE(r.race->beaten);
        EXPECT_EQ(r.beatenDialogs(), 0);
        if (c.dialog) {
            EXPECT_EQ(r.run.tweens(c.dialog), 1);
        }
    }
}

TEST(RacePlace, UnderThePauseThePlaceStaysAndTheRaceWaits) {
    Race r;
    r.run.start();
    r.run.w.frame();
    r.run.gc().PauseBtnUp();
    Race::Put(*r.rivals[0], 100);
    r.run.w.frame(5);
    EXPECT_TRUE(r.label->activeSelf()) << "the HUD under the pause dialog keeps its place";
    EXPECT_EQ(r.text(), "4th / 4");
    EXPECT_FALSE(r.race->beaten);
    // Back to the race: the rival got there first all the same.
    r.run.gc().ResumeBtnUp();
    // Finishing is judged by where the rival stands, so an arrival during the pause still counts
    // on the frames after it.
    r.run.w.frame(5);
    EXPECT_TRUE(r.race->beaten);
    EXPECT_EQ(r.beatenDialogs(), 1);
}

// The first race keeps its player but has a one-point course and no label; the second has both but
// no player. Neither may count a place or declare a loss, though a rival stands where the finish
// was laid.
TEST(RacePlace, AMissingPlayerCourseOrLabelLeavesTheRaceUncounted) {
    Race r;
    r.race->label = {};
    r.race->course.pop_back();
    r.run.start();
    Race::Put(*r.rivals[0], 100);
    r.run.w.frame(3);
    EXPECT_EQ(r.race->place, 0);
    EXPECT_FALSE(r.race->beaten);
    Race r2;
    r2.race->player = {};
    r2.run.start();
    Race::Put(*r2.rivals[0], 100);
    r2.run.w.frame(3);
    EXPECT_FALSE(r2.race->beaten);
    EXPECT_FALSE(r2.label->activeSelf());
    EXPECT_EQ(r2.text(), "");
}

}  // namespace
}  // namespace rm
