// The win-point lift: up at the start under its camera, the cars of the
// level set free when it arrives, and down again on request.
#include <gtest/gtest.h>

#include "game/objectives/win_point_lift.h"
#include "platform/scene/camera.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace rm {
namespace {

using test::ObjectivesWorld;

struct LiftWorld : ObjectivesWorld {
    SceneObject& point = make("WinPoint");
    SceneObject& cam = make("LiftCam");
    SceneObject& win = make("Win", "Untagged", &point);
    SceneObject& arrow = make("LiftArrow");
    moveup* lift = nullptr;
    std::vector<SceneObject*> cars;

    explicit LiftWorld(int level) : ObjectivesWorld(level) {
        cam.AddComponent<Camera>();
        arrow.SetActive(false);
        lift = point.AddComponent<moveup>();
        lift->camer = &cam;
        lift->win = &win;
        lift->arrow = &arrow;
        for (int i = 0; i < 25; ++i) {
            // All 25 cars start kinematic, so one that is no longer kinematic was released by the
            // lift.
            cars.push_back(&body("Car" + std::to_string(i), "Untagged", true));
            lift->car.push_back(cars.back());
        }
        // Switched off beforehand, so a pause button found enabled later was enabled by the lift.
        pauseBtn->GetComponent<Button>()->SetEnabled(false);
        w.frame();
    }
};

TEST(WinPointLift, RaisesUnderItsCameraAndReleasesTheLevelsCars) {
    struct Case {
        int level;
        int first, last;  // besides car 0; first > last: none
    };
    // Level 5 frees cars 6 to 8 as well as car 0. In levels 3 and 11 the range 1 to 0 is empty, so
    // only car 0 goes free.
    const Case cases[] = {{1, 1, 1},   {2, 2, 3},   {4, 4, 5},   {5, 6, 8}, {7, 9, 11},
                          {8, 12, 15}, {10, 16, 19}, {12, 20, 24}, {3, 1, 0}, {11, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        LiftWorld l(c.level);
        // Just short of the five-second raise: the camera is still on and car 0 still held. The
        // 0.2 s below carry it past the end.
        l.w.seconds(4.9f);
        EXPECT_TRUE(l.cam.activeSelf());
        EXPECT_TRUE(ObjectivesWorld::kinematic(*l.cars[0]));
        l.w.seconds(0.2f);
        EXPECT_NEAR(l.win.transform().localPosition().y, 15.68f, 1e-4f);
        EXPECT_FALSE(l.cam.activeSelf());
        EXPECT_TRUE(l.pauseEnabled());
        EXPECT_TRUE(l.pauseShown());
        for (int i = 0; i < 25; ++i) {
            const bool released = i == 0 || (i >= c.first && i <= c.last);
            EXPECT_EQ(ObjectivesWorld::kinematic(*l.cars[static_cast<std::size_t>(i)]), !released) << "car " << i;
        }
    }
}

TEST(WinPointLift, LowersUnderItsCameraAndLeavesItsDepthBehind) {
    for (int level : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        LiftWorld l(level);
        l.w.seconds(5.5f);
        l.lift->Down();
        EXPECT_TRUE(l.cam.activeSelf());
        // The run goes on under the shot: the pause button is back on the next frame.
        l.w.frame();
        EXPECT_TRUE(l.pauseEnabled());
        EXPECT_TRUE(l.pauseShown());
        // Level 1 holds its second car again and shows the way to the win point.
        EXPECT_EQ(l.arrow.activeSelf(), level == 1);
        EXPECT_EQ(l.cars[1]->activeSelf(), level != 1);
        EXPECT_TRUE(ObjectivesWorld::kinematic(*l.cars[1]));
        // Elsewhere the cars the raise set free stay free.
        if (level == 4) {
            EXPECT_FALSE(ObjectivesWorld::kinematic(*l.cars[4]));
        }
        l.w.seconds(5.1f);
        EXPECT_NEAR(l.win.transform().localPosition().y, 14.0f, 1e-4f);
        EXPECT_FALSE(l.cam.activeSelf());
        EXPECT_EQ(l.cam.GetComponent<Camera>()->depth, -2);
        EXPECT_TRUE(l.pauseEnabled());
    }
}

TEST(WinPointLift, OnceTheEnemiesAreBeatenALostFocusStillPauses) {
    LiftWorld l(1);
    Button* pause = l.pauseBtn->GetComponent<Button>();
    pause->target = &l.gc->gameObject();
    pause->onRelease = "PauseBtnUp";
    l.w.seconds(5.5f);
    l.lift->Down();  // the enemy is beaten: the lift comes down under its camera
    l.w.engine().LoseFocus();
    EXPECT_TRUE(l.w.game().pause);
    l.gc->ResumeBtnUp();
    l.w.seconds(5.1f);  // the lift is down; the run goes on to the win point
    EXPECT_TRUE(l.pauseEnabled());
    l.w.engine().LoseFocus();
    EXPECT_TRUE(l.w.game().pause);
}

TEST(WinPointLift, ComesDownOnceHoweverOftenItIsAsked) {
    LiftWorld l(4);
    l.w.seconds(5.5f);
    l.lift->Down();
    l.w.seconds(2);
    // Asked again while it moves, and again once it is down: the shot is not
    // shown again and the lift does not move again.
    l.lift->Down();
    l.w.seconds(3.5f);
    EXPECT_FALSE(l.cam.activeSelf());
    EXPECT_NEAR(l.win.transform().localPosition().y, 14.0f, 1e-4f);
    l.lift->Down();
    l.w.frame();
    EXPECT_FALSE(l.cam.activeSelf());
    EXPECT_EQ(l.tweens("Win"), 2);  // up at the start, down once
}

TEST(WinPointLift, ACarListShorterThanTheLevelsReleasesWhatItHas) {
    ObjectivesWorld w(12);
    SceneObject& point = w.make("WinPoint");
    SceneObject& car = w.body("OnlyCar", "Untagged", true);
    auto* lift = point.AddComponent<moveup>();
    // Level 12 would also free cars 20 to 24, but the list ends after index 0, so those indexes
    // have to be skipped. The camera, win and arrow fields are not set here either.
    lift->car = {&car};
    w.w.frame();
    // The steps are called directly instead of waiting for their timers, so each one must cope
    // with the short list by itself.
    lift->stop2();
    lift->Down();
    lift->stop3();
    EXPECT_FALSE(ObjectivesWorld::kinematic(car));
}

}  // namespace
}  // namespace rm
