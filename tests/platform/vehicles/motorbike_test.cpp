/*
 * Checks how the motorbike controller pulls, steers, leans, brakes, floats and rides over
 * obstacles. A typical test makes a RideWorld and a bike, writes throttle or steering fields, runs
 * some seconds and compares the result with the controller's own limits. Where a peak or a first
 * moment matters, a callback passed to run() samples the bike after each frame. Speeds from
 * speed() are dial readings, 2.7 times the body's speed, while forwardSpeed() is compared in world
 * units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/vehicles/ride_fixture.h"

namespace rm::test {
namespace {

// Degrees from +z towards +x, so a right turn is positive: a forward of (1, 0, 0) gives 90 and
// (-1, 0, 0) gives -90.
float Heading(const SceneObject& o) {
    const Vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(Motorbike, SpeedReadingIsBodySpeedTimes2Point7) {
    RideWorld r;
    SceneObject& bike = r.Bike();
    RideWorld::Ride(bike).forwardThrottle = 0.7f;
    r.run(2.0f);
    const float body = RideWorld::Body(bike).speed();
    // A standing bike would pass the checks below with 0 = 0 * 2.7, so it must be moving first.
    ASSERT_GT(body, 3.0f);
    EXPECT_NEAR(RideWorld::Ride(bike).speed(), body * 2.7f, 1e-4f);
    EXPECT_NEAR(RideWorld::Ride(bike).speedReading, body * 2.7f, 1e-4f);
}

TEST(Motorbike, RestsAtRideHeightAndStandsStillWithNoInput) {
    RideWorld r;
    // Starts half a unit above its resting height, so it has to drop and settle.
    SceneObject& bike = r.Bike("Bike", {0, 1.0f, 0});
    r.run(3.0f);
    EXPECT_NEAR(bike.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(RideWorld::Ride(bike).speed(), 0.05f);
    EXPECT_GT(bike.transform().up().y, 0.999f);
}

TEST(Motorbike, SettlesAtItsTopSpeedAndNotAbove) {
    struct Case { float throttle; float top; };
    // Computer riders write up to 1.1: a stronger pull, the same limit.
    for (const Case c : {Case{1.0f, 45.0f}, Case{1.1f, 38.0f}}) {
        RideWorld r;
        SceneObject& bike = r.Bike();
        MotorbikeController& m = RideWorld::Ride(bike);
        m.topSpeed = c.top;
        m.forwardThrottle = c.throttle;
        float highest = 0;
        // The peak is kept frame by frame because the final reading would hide an overshoot that
        // had already died away.
        r.run(8.0f, [&] { highest = std::max(highest, m.speed()); });
        EXPECT_LE(highest, c.top * 1.002f) << c.throttle;
        EXPECT_NEAR(m.speed(), c.top, c.top * 0.01f) << c.throttle;
    }
}

TEST(Motorbike, MorePowerGetsThereSooner) {
    float reached[2] = {0, 0};
    const float powers[2] = {25, 35};
    for (int i = 0; i < 2; ++i) {
        RideWorld r;
        SceneObject& bike = r.Bike();
        RideWorld::Ride(bike).enginePower = powers[i];
        RideWorld::Ride(bike).forwardThrottle = 1;
        // Kept short to compare the pull; in a long run both bikes would near the same limit and
        // the gap would close.
        r.run(1.5f);
        reached[i] = RideWorld::Ride(bike).speed();
    }
    EXPECT_GT(reached[1], reached[0] + 2.0f);
}

TEST(Motorbike, BoostPassesTopSpeedAndTheExtraRunsOffAfter) {
    RideWorld r;
    SceneObject& bike = r.Bike();
    MotorbikeController& m = RideWorld::Ride(bike);
    m.forwardThrottle = 1;
    // Gets the bike up to its normal limit first, so that what comes on top is due to the boost.
    r.run(6.0f);
    m.boost = true;
    r.run(3.0f);
    EXPECT_GT(m.speed(), m.topSpeed * 1.2f);
    // The throttle stays at 1, so the extra speed has to run off even while the rider keeps
    // accelerating.
    m.boost = false;
    r.run(4.0f);
    EXPECT_LE(m.speed(), m.topSpeed * 1.002f);
}

TEST(Motorbike, SteeringTurnsBothWaysAndHarderWhenSlow) {
    struct Case { float steer; float throttle; };
    // Rides a fresh bike straight for 5 s to settle its speed, then steers for 0.6 s. It hands
    // back the final heading and the degrees turned per unit of road: 6 degrees over 3 units gives
    // 2. Distance is summed per frame to follow the curved path, and the 1e-3 floor keeps the
    // division from dividing by zero.
    auto turn = [](Case c, float& heading, float& curvature) {
        RideWorld r;
        SceneObject& bike = r.Bike();
        MotorbikeController& m = RideWorld::Ride(bike);
        m.forwardThrottle = c.throttle;
        r.run(5.0f);
        const Vec3 from = bike.transform().position();
        m.steering = c.steer;
        float travelled = 0;
        Vec3 last = from;
        r.run(0.6f, [&] {
            travelled += glm::length(bike.transform().position() - last);
            last = bike.transform().position();
        });
        heading = Heading(bike);
        curvature = std::abs(heading) / std::max(travelled, 1e-3f);
        EXPECT_GT(bike.transform().up().y, 0.99f) << "stays upright in the turn";
    };
    float right, left, slowCurve, fastCurve, unused;
    turn({1, 0.25f}, right, slowCurve);
    turn({-1, 0.25f}, left, unused);
    turn({1, 1.0f}, unused, fastCurve);
    EXPECT_GT(right, 3.0f);
    EXPECT_LT(left, -3.0f);
    // Equal steering to either side should mirror, so the two headings differ only in sign.
    EXPECT_NEAR(right, -left, 0.5f);
    EXPECT_GT(slowCurve, fastCurve * 1.5f) << "degrees per unit of road";
}

TEST(Motorbike, LeansIntoTheTurnOnItsVisual) {
    RideWorld r;
    SceneObject& bike = r.Bike();
    MotorbikeController& m = RideWorld::Ride(bike);
    m.forwardThrottle = 1;
    r.run(4.0f);
    m.steering = 1;
    r.run(0.8f);
    EXPECT_GT(m.leanAngle, 10.0f);
    EXPECT_LE(m.leanAngle, m.maxLean);
    const float roll = bike.transform().Find("visual")->localEulerAngles().z;
    // The angle reads back in the range from 0 to 360, so a lean of 20 to the right shows as 340.
    EXPECT_NEAR(roll, 360.0f - m.leanAngle, 0.01f) << "rolled right";
    EXPECT_GT(bike.transform().up().y, 0.99f) << "the body itself stays upright";
}

TEST(Motorbike, BrakesThenBacksUp) {
    RideWorld r;
    SceneObject& bike = r.Bike();
    MotorbikeController& m = RideWorld::Ride(bike);
    m.forwardThrottle = 1;
    r.run(4.0f);
    m.forwardThrottle = 0;
    m.reverseThrottle = -1;
    // -1 means not stopped yet. Only the first slow frame is stored, since the later ones, when
    // backing up, are below 0.5 as well.
    float stopAt = -1, t = 0;
    r.run(4.0f, [&] {
        t += r.w.frameTime();
        if (stopAt < 0 && m.forwardSpeed() <= 0.5f) stopAt = t;
    });
    EXPECT_GT(stopAt, 0.5f);
    // 16.7 / 14 is about 1.2 s, inside the window of 0.5 to 1.6.
    EXPECT_LT(stopAt, 1.6f) << "45 on the dial is 16.7 units/s, gone at 14 units/s²";
    EXPECT_NEAR(m.forwardSpeed(), -m.reverseSpeed, 0.5f);
}

TEST(Motorbike, StaysUprightOverABump) {
    RideWorld r;
    SceneObject& bump = r.w.make("Bump");
    bump.transform().SetPosition({0, 0.0f, 20});
    // Turned 45 degrees, the box has an edge on top. Its centre is level with the road, so the
    // ridge stands half a diagonal high, about 0.57.
    bump.transform().SetEulerAngles({45, 0, 0});
    bump.AddComponent<BoxCollider>()->size = {6, 0.8f, 0.8f};
    SceneObject& bike = r.Bike();
    MotorbikeController& m = RideWorld::Ride(bike);
    m.forwardThrottle = 1;
    float lowestUp = 1, mostRoll = 0, highest = 0;
    r.run(5.0f, [&] {
        lowestUp = std::min(lowestUp, bike.transform().up().y);
        // The height of the right vector is 0 at any pitch, so this measures roll alone.
        mostRoll = std::max(mostRoll, std::abs(bike.transform().right().y));
        highest = std::max(highest, bike.transform().position().y);
    });
    EXPECT_GT(highest, 0.7f) << "it did ride over the bump";
    EXPECT_GT(lowestUp, 0.5f) << "the nose may rise, the bike never goes over";
    EXPECT_LT(mostRoll, 0.05f) << "no tipping sideways";
    EXPECT_GT(bike.transform().up().y, 0.995f) << "back on both wheels";
    EXPECT_GT(bike.transform().position().z, 45.0f);
    EXPECT_NEAR(bike.transform().position().x, 0.0f, 0.5f) << "kept its line";
    EXPECT_NEAR(RideWorld::Ride(bike).speed(), 45.0f, 0.5f);
}

TEST(Motorbike, JetSkiFloatsAndRidesOnWater) {
    RideWorld r;
    // Without the road, only the water can hold the ski up.
    r.road->SetActive(false);
    SceneObject& ski = r.Bike("JETSKI", {0, 2, 0});
    MotorbikeController& m = RideWorld::Ride(ski);
    m.floatOnWater = true;
    m.waterHeight = 0;
    r.run(3.0f);
    EXPECT_NEAR(ski.transform().position().y, m.rideHeight, 0.05f);
    m.forwardThrottle = 1;
    r.run(4.0f);
    EXPECT_GT(m.speed(), 30.0f);
    EXPECT_NEAR(ski.transform().position().y, m.rideHeight, 0.1f);
}

TEST(Motorbike, KinematicBikeIsLeftAlone) {
    RideWorld r;
    SceneObject& bike = r.Bike();
    RideWorld::Body(bike).SetKinematic(true);
    RideWorld::Ride(bike).forwardThrottle = 1;
    r.run(1.0f);
    // The bike must still be exactly where Bike() put it by default, despite full throttle.
    EXPECT_EQ(bike.transform().position(), Vec3(0, 0.5f, 0));
}

}  // namespace
}  // namespace rm::test
