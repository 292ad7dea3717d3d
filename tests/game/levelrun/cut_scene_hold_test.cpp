// The vehicle ridden is held while a cut-scene shot or the fade hides the
// ride, and let go afterwards only when the hold was what stopped it and
// the run is still being played.
#include <gtest/gtest.h>

#include "game/levelrun/cut_scene_hold.h"
#include "platform/hud/hud_image.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/camera.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

struct HoldWorld {
    TestWorld w;
    SceneObject& vehicle = w.make("Player");
    SceneObject& shot = w.make("LiftCamera");
    SceneObject& fade = w.make("FadeImg");
    CutSceneHold* hold = nullptr;

    HoldWorld() {
        vehicle.SetTag("myCar");
        auto* rb = vehicle.AddComponent<RigidBody>();
        rb->useGravity = false;
        shot.AddComponent<Camera>();
        shot.SetActive(false);
        fade.AddComponent<Image>()->color = Color(0, 0, 0, 0);
        hold = w.make("RideHold").AddComponent<CutSceneHold>();
        hold->shots.push_back(&shot);
        hold->fade = &fade;
        w.frame();
    }
    RigidBody& body() { return *vehicle.GetComponent<RigidBody>(); }
    bool held() { return body().isKinematic(); }
};

TEST(CutSceneHold, HoldsTheRideWhileAShotOrTheBlackHidesIt) {
    struct Case {
        const char* what;
        bool shotOn;
        float black;
        bool hidden;
    };
    const Case cases[] = {
        {"nothing in front", false, 0.0f, false}, {"the lift's shot", true, 0.0f, true},
        {"half black", false, 0.5f, true},        {"fading, still seen", false, 0.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldWorld h;
        h.body().SetVelocity(Vec3(0, 0, 8));
        h.shot.SetActive(c.shotOn);
        h.fade.GetComponent<Image>()->color.a = c.black;
        h.w.frame();
        EXPECT_EQ(h.held(), c.hidden);
        EXPECT_EQ(h.hold->holding, c.hidden);
        // The ride shows again: it goes on.
        h.shot.SetActive(false);
        h.fade.GetComponent<Image>()->color.a = 0;
        h.w.frame();
        EXPECT_FALSE(h.held());
    }
    // A shot whose camera is switched off hides nothing.
    HoldWorld h;
    h.shot.SetActive(true);
    h.shot.GetComponent<Camera>()->SetEnabled(false);
    h.w.frame();
    EXPECT_FALSE(h.held());
}

TEST(CutSceneHold, LetsGoOnlyOfWhatItStoppedInARunStillPlayed) {
    struct Case {
        const char* what;
        bool stoppedBefore;  // already kinematic when the shot came
        bool wonMeanwhile, pausedMeanwhile, otherRide;
        bool heldAfter;
    };
    const Case cases[] = {
        {"its own hold", false, false, false, false, false},
        {"stopped by something else first", true, false, false, false, true},
        {"won behind the shot", false, true, false, false, true},
        {"paused behind the shot", false, false, true, false, true},
        {"the ride changed hands", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldWorld h;
        if (c.stoppedBefore) h.body().SetKinematic(true);
        h.shot.SetActive(true);
        h.w.frame();
        EXPECT_TRUE(h.held());
        if (c.wonMeanwhile) h.w.game().gamewin = true;
        if (c.pausedMeanwhile) h.w.game().pause = true;
        if (c.otherRide) {
            h.vehicle.SetTag("Untagged");
            h.w.make("Truck").SetTag("myCar");
        }
        h.shot.SetActive(false);
        h.w.frame();
        EXPECT_EQ(h.held(), c.heldAfter);
        EXPECT_FALSE(h.hold->holding);
    }
}

TEST(CutSceneHold, TheClockStandsWhileTheRideIsHeld) {
    struct Case {
        const char* what;
        bool wonMeanwhile;
        bool clockAfter;  // runs again once the ride shows
    };
    const Case cases[] = {{"the run goes on", false, true}, {"won behind the shot", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldWorld h;
        h.w.game().b_IsTimeEnable = true;
        h.shot.SetActive(true);
        h.w.frame();
        EXPECT_FALSE(h.w.game().b_IsTimeEnable);
        if (c.wonMeanwhile) h.w.game().gamewin = true;
        h.shot.SetActive(false);
        h.w.frame();
        EXPECT_EQ(h.w.game().b_IsTimeEnable, c.clockAfter);
    }
    // A clock already stopped (the brief, the end of a run) is left stopped.
    HoldWorld h;
    h.w.game().b_IsTimeEnable = false;
    h.shot.SetActive(true);
    h.w.frame();
    h.shot.SetActive(false);
    h.w.frame();
    EXPECT_FALSE(h.w.game().b_IsTimeEnable);
}

TEST(CutSceneHold, TakesTheRideBackWhenSomethingLetsItGoBehindTheShot) {
    HoldWorld h;
    h.shot.SetActive(true);
    h.w.frame();
    // A resume or a stage change behind the shot lets the vehicle go.
    h.body().SetKinematic(false);
    h.w.frame();
    EXPECT_TRUE(h.held());
    h.shot.SetActive(false);
    h.w.frame();
    EXPECT_FALSE(h.held());
}

}  // namespace
}  // namespace rm
