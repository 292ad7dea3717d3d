/*
 * Builds small worlds in code and checks three camera behaviours by where the camera ends up or
 * whether it is on. The toggle is driven by named calls, while the orbit and the reach are driven
 * by running frames and reading the camera's transform. Order matters in the last two: the orbit
 * takes its step from the first frame it lives through, and the chase distance is set through the
 * player options before the frames that are measured.
 */
#include <gtest/gtest.h>

#include "game/riding/camera_rigs.h"
#include "platform/vehicles/chase_camera.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

TEST(CameraToggle, FollowsItsOwnFlagNotTheCamera) {
    TestWorld w;
    SceneObject& cam = w.make("ExtraCam");   // authored off, but here on
    SceneObject& button = w.make("CamButton");
    button.AddComponent<cameractive>()->cam = cam.ref();
    w.frame();
    w.call("CamButton", "camer");
    EXPECT_TRUE(cam.activeSelf()) << "the first press switches it on, on or not";
    w.call("CamButton", "camer");
    EXPECT_FALSE(cam.activeSelf());
    // Switched on from outside, the camera no longer agrees with the button's flag, which is off
    // after two presses. The third press therefore sets the flag and leaves the camera on, where a
    // plain toggle would have turned it off.
    cam.SetActive(true);
    w.call("CamButton", "camer");
    EXPECT_TRUE(cam.activeSelf());
    w.call("CamButton", "camer");
    EXPECT_FALSE(cam.activeSelf());

    SceneObject& lonely = w.make("NoCam");
    lonely.AddComponent<cameractive>();
    w.frame();
    EXPECT_EQ(w.call("NoCam", "camer"), 1);
}

TEST(ShowcaseOrbit, CirclesItsTargetFacingItWithAStepFixedAtStart) {
    struct Case {
        float firstFrame;   // seconds
        float step;         // units a frame
    };
    for (const Case c : {Case{1.0f / 60.0f, 2.5f / 60.0f}, Case{0.25f, 0.625f}}) {
        TestWorld w;
        SceneObject& target = w.make("Target");
        target.transform().SetPosition({0, 0, 10});
        SceneObject& cam = w.make("Showcase");
        cam.AddComponent<camermovementt>()->target = target.ref();
        // The length of this one frame sets the step for good: 2.5 units a second times 0.25 s
        // gives 0.625 units a frame, whatever the later frames last.
        w.engine().Frame(c.firstFrame);   // the frame it starts in
        const Vec3 start = cam.transform().position();
        w.frame();
        EXPECT_NEAR(glm::distance(cam.transform().position(), start), c.step, 1e-4f) << c.firstFrame;
        float turned = 0;
        Vec3 last = cam.transform().position() - target.transform().position();
        for (int f = 0; f < 2000 && turned < 360.0f; ++f) {
            w.frame();
            const Vec3 now = cam.transform().position() - target.transform().position();
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // NaN; that would spoil the sum and end the loop at once.
            turned += glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(now), glm::normalize(last)), -1.0f, 1.0f)));
            last = now;
            const Vec3 to = glm::normalize(target.transform().position() - cam.transform().position());
            ASSERT_GT(glm::dot(cam.transform().forward(), to), 0.9999f) << "always facing it";
        }
        if (c.step > 0.1f) {
            EXPECT_GE(turned, 360.0f) << "a whole circle";
        }
        EXPECT_GT(glm::length(last), 10.0f) << "the radius grows slowly";
        EXPECT_NEAR(cam.transform().position().y, 0.0f, 1e-3f) << "about the vertical axis";
    }
}

TEST(RideCameraReach, TheChaseCameraBacksOffAlongItsSlopeByTheCameraDistance) {
    // At 0.7 the authored 7 back and 3 up become 4.9 and 2.1, so the slope of the view stays the
    // same.
    for (const float distance : {0.7f, 1.0f, 1.5f}) {
        SCOPED_TRACE(distance);
        TestWorld w;
        SceneObject& bike = w.make("Bike");
        SceneObject& cam = w.make("RideCamera");
        auto* chase = cam.AddComponent<ChaseCamera>();
        chase->target = bike.ref();
        chase->distance = 7;
        chase->height = 3;
        chase->smooth = 1000;   // settles within a frame
        cam.AddComponent<RideCameraReach>();
        PlayerOptions o;
        o.cameraDistance = distance;
        w.engine().SetOptions(o);
        w.frame(3);
        const Vec3 p = cam.transform().position();
        EXPECT_NEAR(p.z, -7 * distance, 1e-3f) << "behind the bike, which faces +z";
        EXPECT_NEAR(p.y, 3 * distance, 1e-3f);
    }
}

}  // namespace
}  // namespace rm::test
