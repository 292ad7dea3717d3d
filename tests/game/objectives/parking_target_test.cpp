// The parking spot: how near and how straight counts as parked, which levels
// end there and how, the win it lets go of (only its own), and the cut-scene
// operations that complete the level or move the mission on.
#include <gtest/gtest.h>

#include "game/levelrun/game_win.h"
#include "game/objectives/parking_target.h"
#include "platform/hud/hud_image.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace rm {
namespace {

using test::ObjectivesWorld;

// A spot at the origin facing yaw 0, the player's vehicle with its win
// sequence, the marker and arrow materials and the parking bar.
struct ParkingWorld : ObjectivesWorld {
    // These initializers run in declaration order after the base constructor, which has already
    // run the frame that sets up the level. The order matters: win adds its component to player,
    // so player has to be declared first.
    SceneObject& player = body("Player", "myCar");
    SceneObject& marker = make("Marker");
    SceneObject& arrow = make("SpotArrow");
    SceneObject& bar = make("Bar");
    SceneObject& filling = make("Filling");
    SceneObject& spotObject = make("Spot");
    GameWin* win = player.AddComponent<GameWin>();
    checkDistance* spot = nullptr;

    explicit ParkingWorld(int level) : ObjectivesWorld(level) {
        marker.AddComponent<MeshRenderer>();
        arrow.AddComponent<MeshRenderer>();
        // Starts half full, so a level that needs the full bar does not complete until fillBar()
        // widens the clip to 1.
        filling.AddComponent<ClippedSprite>()->SetClipRect(0, 0, 0.5f, 1);
        bar.SetActive(false);
        spot = spotObject.AddComponent<checkDistance>();
        spot->player = &player;
        spot->bar = &bar;
        spot->filling = &filling;
        spot->parkingmt = {&marker};
        spot->arrowmt = {&arrow};
        // Moved far outside the 5 unit limit before the spot's first frame, so no test begins with
        // a win already counted.
        player.transform().SetPosition(Vec3(50, 0, 0));
        w.frame();
    }
    // Runs exactly one frame after the move, so each call is one decision by the spot. The
    // distance is measured along x from the origin, where the spot stands.
    void place(float distance, float yaw = 0) {
        player.transform().SetPosition(Vec3(distance, 0, 0));
        player.transform().SetEulerAngles(Vec3(0, yaw, 0));
        w.frame();
    }
    // Runs no frame itself: the spot sees the full bar on the next place(), so call this first.
    void fillBar() {
        bar.SetActive(true);
        filling.GetComponent<ClippedSprite>()->SetClipRect(0, 0, 1, 1);
    }
    Color markerColor() { return marker.GetComponent<MeshRenderer>()->material().color; }
};

TEST(ParkingSpot, StartsRedAndCountsWithinOneUnitAndLetsGoAtFive) {
    ParkingWorld p(1);
    EXPECT_EQ(p.markerColor(), Color::Red());
    struct Step {
        float distance;
        bool gamewin;
    };
    // On at 1.0, kept between 1 and 5 whichever way it was, gone at 5.0.
    const Step steps[] = {{3.0f, false}, {1.0f, true}, {3.0f, true}, {4.99f, true}, {5.0f, false}, {3.0f, false}};
    // One world serves all the steps because the answer depends on the one before. At 3.0 the flag
    // is false at first, true after 1.0 has set it, and false again once 5.0 has cleared it.
    for (const Step& s : steps) {
        p.place(s.distance);
        EXPECT_EQ(p.g().gamewin, s.gamewin) << s.distance;
    }
    // Level 1 ends nowhere here: nothing but the flag.
    EXPECT_FALSE(ObjectivesWorld::kinematic(p.player));
    EXPECT_EQ(p.markerColor(), Color::Red());
    EXPECT_FALSE(p.gc->win);
}

TEST(ParkingSpot, HeadingDifferenceWrapsIntoHalfATurnEitherWay) {
    struct Case {
        float yaw, reference, difference;
    };
    // The result lies above -180 and up to 180. 350 against 0 is 350, less a full turn -10; 10
    // against 350 is -340, plus a full turn 20. An exact half turn comes out as +180 from either
    // side, as the rows 180 against 0 and 0 against 180 pin down.
    const Case cases[] = {{350, 0, -10}, {10, 350, 20}, {200, 0, -160}, {180, 0, 180},
                          {0, 180, 180}, {90, 90, 0},   {359, 1, -2},   {1, 359, 2}};
    for (const Case& c : cases)
        EXPECT_NEAR(HeadingDifference(c.yaw, c.reference), c.difference, 1e-3f) << c.yaw << " vs " << c.reference;
}

TEST(ParkingSpot, EachLevelEndsOnTheSpotByItsOwnPath) {
    struct Case {
        int level;
        bool barFull;
        bool completes;  // the vehicle freezes and the level-complete dialog comes
        bool green;
    };
    // Levels 5, 7, 8 and 9 complete on position alone and turn the marker green. Level 6 completes
    // only with the full bar, and like level 11 leaves the marker red. Levels 1 and 12 do not
    // complete even with it full.
    const Case cases[] = {
        {7, false, true, true},  {8, false, true, true},   {9, false, true, true},  {5, false, true, true},
        {6, false, false, false}, {6, true, true, false},  {11, true, true, false}, {5, true, true, true},
        {1, true, false, false}, {12, true, false, false}, {10, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " bar " << c.barFull);
        ParkingWorld p(c.level);
        if (c.barFull) p.fillBar();
        // 10 degrees off the spot's heading, the wrong side of 0.
        p.place(0.5f, 350);
        // True in every row, including those that do not complete: being parked sets the flag, and
        // the level decides whether anything follows from it.
        EXPECT_TRUE(p.g().gamewin);
        // body() made the vehicle non-kinematic, so a kinematic one here was frozen by the spot.
        EXPECT_EQ(ObjectivesWorld::kinematic(p.player), c.completes);
        EXPECT_EQ(p.gc->win, c.completes);
        EXPECT_EQ(p.markerColor(), c.green ? Color(0, 1, 0, 1) : Color::Red());
    }
}

TEST(ParkingSpot, LetsGoOnlyOfTheWinItSetItself) {
    // Level 6 also ends at its finish zone: a win claimed there stays while
    // the player is far from the spot.
    {
        ParkingWorld p(6);
        p.place(40);
        p.g().gamewin = true;
        // Both flags are set by hand while the player is 40 units away, so the spot never counted
        // this win as its own. The next place() gives it a frame in which it could wrongly clear
        // it.
        p.win->check = true;
        p.place(40);
        EXPECT_TRUE(p.g().gamewin);
    }
    // The spot's own win, then the finish zone claims it and the player drives off.
    {
        ParkingWorld p(6);
        p.place(0.5f);
        ASSERT_TRUE(p.g().gamewin);
        p.win->hide();
        p.place(40);
        EXPECT_TRUE(p.g().gamewin);
    }
    // Once the controller has shown the level complete, nothing takes the win back.
    {
        ParkingWorld p(11);
        p.place(0.5f);
        // Set by hand because the bar is not filled in this block.
        p.gc->win = true;
        p.place(40);
        EXPECT_TRUE(p.g().gamewin);
    }
    // Two spots: the far one leaves the near one's win alone.
    {
        ParkingWorld p(1);
        SceneObject& other = p.make("OtherSpot");
        other.transform().SetPosition(Vec3(100, 0, 0));
        other.AddComponent<checkDistance>()->player = &p.player;
        p.w.frame();
        p.place(0.5f);
        // The second move is what makes this check bite. At 0.5 the near spot sets the flag itself
        // and could hide a clearing by the far one. At 2 it only keeps what is there, so a flag
        // cleared by the far spot, 98 units away, would stay false.
        p.place(2);
        EXPECT_TRUE(p.g().gamewin);
    }
}

TEST(ParkingSpot, CompleteHandsOverToTimeOverWhenTimeRanOutFirst) {
    struct Case {
        bool paused;
        int check1;
        int checkAfter;
        bool levelComplete;
        bool timeOver;
    };
    // Unpaused, the level completes and check1 stays 0. Paused with check1 at 0, it still
    // completes and check1 becomes 2. Paused with check1 already 1, the time-over dialog comes
    // instead and check1 is left alone.
    const Case cases[] = {{false, 0, 0, true, false}, {true, 0, 2, true, false}, {true, 1, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "paused " << c.paused << " check1 " << c.check1);
        ParkingWorld p(3);
        p.g().pause = c.paused;
        p.g().check1 = c.check1;
        p.spot->complete();
        EXPECT_EQ(p.g().check1, c.checkAfter);
        EXPECT_EQ(p.g().gamewin, c.levelComplete);
        EXPECT_EQ(p.g().time, c.timeOver);
        // The trace is searched for the dialog's name in quotes, and a count of 1 also rules out a
        // dialog shown twice.
        EXPECT_EQ(p.tweens("LevelCompleteDialog"), c.levelComplete ? 1 : 0);
        EXPECT_EQ(p.tweens("TimeOverDialog"), c.timeOver ? 1 : 0);
    }
}

TEST(ParkingSpot, CutSceneEndsCompleteTheLevelUnlessTheRunIsOver) {
    ParkingWorld p(3);
    SceneObject& cam = p.make("CutCam");
    SceneObject& figure = p.make("Figure");
    figure.SetActive(false);
    p.spot->camer = &cam;
    p.spot->person = &figure;
    // With the game paused, the ending must not complete the level; the same world is then
    // unpaused for the ending that does.
    p.g().pause = true;
    p.spot->wait1();
    EXPECT_FALSE(p.gc->win);

    p.g().pause = false;
    p.spot->wait();
    EXPECT_FALSE(cam.activeSelf());
    EXPECT_TRUE(figure.activeSelf());
    // The camera and figure switch at once, but the win comes later, within the 0.1 s that
    // follows.
    EXPECT_FALSE(p.gc->win);
    p.w.seconds(0.1f);
    EXPECT_TRUE(p.gc->win);
    EXPECT_TRUE(p.g().gamewin);
}

TEST(ParkingSpot, StageChangeOpensTheNextStage) {
    struct Case {
        const char* op;
        int level;
        int stage;
        int guide;
    };
    // The stage is the value expected in the game's field a, and the guide is the index in
    // pointsss of the one object that should end up shown.
    const Case cases[] = {{"wait51", 6, 2, 0}, {"wait711", 7, 2, 1}, {"wait811", 8, 2, 2}, {"wait812", 8, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        ParkingWorld p(c.level);
        SceneObject& group = p.make("Group");
        group.SetActive(false);
        // Gives the address of the level's group field, so the test can put its own group there.
        // It is dereferenced unchecked, so each level in the table must have such a field.
        ObjectRef* field = p.g().LevelGroupOrNull(c.level);
        *field = &group;
        SceneObject& goal = p.make("Goal");
        p.spot->point = &goal;
        // The same object goes into both fields, so the check that it is gone holds whichever one
        // the operation uses.
        p.spot->points = {&goal};
        SceneObject* guides[4];
        for (int i = 0; i < 4; ++i) {
            guides[i] = &p.make("Guide" + std::to_string(i));
            guides[i]->SetActive(false);
            p.spot->pointsss.push_back(guides[i]);
        }
        SceneObject* controls[4];
        for (int i = 0; i < 4; ++i) {
            controls[i] = &p.make("Control" + std::to_string(i));
            controls[i]->transform().SetLocalScale(Vec3(0));
        }
        p.spot->race = controls[0];
        p.spot->brake = controls[1];
        p.spot->left = controls[2];
        p.spot->right = controls[3];
        // The button, the body, the control scales and the guides all start opposite to what is
        // expected, so each check below can pass only if the operation changed them.
        p.pauseBtn->GetComponent<Button>()->SetEnabled(false);
        p.player.GetComponent<RigidBody>()->SetKinematic(true);

        p.w.call("Spot", c.op);
        p.w.frame();
        EXPECT_TRUE(group.activeSelf());
        EXPECT_EQ(p.w.find("Goal"), nullptr);
        for (SceneObject* ctl : controls) EXPECT_EQ(ctl->transform().localScale(), Vec3(1));
        EXPECT_TRUE(p.pauseEnabled());
        EXPECT_FALSE(ObjectivesWorld::kinematic(p.player));
        EXPECT_EQ(p.g().a, c.stage);
        // Checks the other three guides as well, so an operation that shows more than one fails.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(guides[i]->activeSelf(), i == c.guide) << i;
    }
}

TEST(ParkingSpot, MissingFieldsLeaveTheirStepsUndone) {
    ObjectivesWorld w(8);
    // None of the spot's fields is filled in, not even the player.
    auto* spot = w.make("Spot").AddComponent<checkDistance>();
    w.w.frame();
    for (const char* op : {"wait", "wait1", "wait2", "complete", "wait3", "wait31", "wait4", "wait5", "wait51",
                           "wait6", "wait7", "wait711", "wait8", "wait81", "wait811", "wait812", "showChart"})
        w.w.call("Spot", op);
    // Gives steps that the operations put off, like the delayed win after wait(), time to run with
    // their fields still empty.
    w.w.seconds(1);
    EXPECT_EQ(spot->zDist, 0);
}

}  // namespace
}  // namespace rm
