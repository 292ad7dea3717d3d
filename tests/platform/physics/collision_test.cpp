/*
 * Drops balls and boxes onto floors, a ramp and a loaded scene, then checks contact events,
 * resting heights and ray hits. Each test builds its own PhysicsWorld, attaches the ContactLog it
 * needs, if any, runs a number of 0.03 s steps and then reads logs, transforms or the physics
 * world. A log has to be attached before the steps whose events it should hold.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.h"

namespace rm::test {
namespace {

using E = ContactEvent;

TEST(Collisions, LandingRaisesOneEnterThenStaysOnBothObjects) {
    PhysicsWorld p;
    SceneObject& floor = p.Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject& crate = p.Ball("Crate", {0, 2, 0});
    ContactLog& onFloor = PhysicsWorld::Log(floor);
    ContactLog& onCrate = PhysicsWorld::Log(crate);
    // The ball's underside starts 1.5 units above the floor's top at y = 0. Forty steps are 1.2 s,
    // time for the fall and for more than ten Stay events at rest.
    p.steps(40);
    EXPECT_EQ(onFloor.count(E::CollisionEnter), 1);
    EXPECT_EQ(onCrate.count(E::CollisionEnter), 1);
    EXPECT_GT(onCrate.count(E::CollisionStay), 10);
    // The crate has a RigidBody and the floor has none, so the floor's entry can name a body while
    // the crate's entry has to name the floor through `other`.
    EXPECT_EQ(onFloor.entries.front().otherBody, "Crate");
    EXPECT_EQ(onCrate.entries.front().other, "Floor");
    EXPECT_EQ(onCrate.count(E::TriggerEnter), 0);
}

TEST(Collisions, MeshCollidersTakeTheRendererShapeAndScale) {
    PhysicsWorld p;
    ASSERT_TRUE(p.w.load("tests/platform/physics/scenes/bodies.json"));
    p.steps(80);
    SceneObject* crate = p.w.find("Crate");
    ASSERT_NE(crate, nullptr);
    // The plane's top face is y = 0; the box sits half a unit above its origin.
    EXPECT_NEAR(crate->transform().position().y, 0.0f, 0.03f);
    EXPECT_NEAR(PhysicsWorld::Body(*crate).mass, 5.0f, 0);

    // The kinematic capsule stays where the file put it.
    EXPECT_EQ(p.w.find("Pill")->transform().position(), Vec3(-3, 4, 0));

    // A ball dropped on the ramp rolls down its slope toward -z.
    SceneObject& ball = p.Ball("Ball", {0, 3, 8});
    p.steps(100);
    EXPECT_LT(ball.transform().position().z, 7.0f);
}

TEST(Collisions, ObjectScaledToZeroStopsNothing) {
    PhysicsWorld p;
    SceneObject& floor = p.Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor.transform().SetLocalScale(Vec3(0));
    SceneObject& crate = p.Ball("Crate", {0, 1, 0});
    p.steps(30);
    // A floor that still held would stop the ball with its centre at 0.5, its radius above y = 0.
    EXPECT_LT(crate.transform().position().y, -1.0f);
}

TEST(Collisions, RaycastSeesSolidsAndSkipsTriggersAndTheIgnoredBody) {
    PhysicsWorld p;
    p.Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    p.Box("Zone", {0, 2, 0}, {4, 1, 4}, true);
    SceneObject& self = p.Ball("Self", {0, 5, 0});
    PhysicsWorld::Body(self).SetKinematic(true);
    p.steps(1);
    RaycastHit hit;
    // The ray starts at Self's centre, so Self has to be ignored. It then crosses Zone (y 1.5 to
    // 2.5) and meets the floor's top at y = 0, 5 units down.
    ASSERT_TRUE(p.physics().Raycast({0, 5, 0}, {0, -1, 0}, 20, hit, &PhysicsWorld::Body(self)));
    EXPECT_EQ(hit.object->name(), "Floor");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.body, nullptr);
    ASSERT_TRUE(p.physics().Raycast({0, 8, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.object->name(), "Self");
    // A length of 2 ends the ray at y = 3, short of the floor.
    EXPECT_FALSE(p.physics().Raycast({0, 5, 0}, {0, -1, 0}, 2, hit, &PhysicsWorld::Body(self)));
}

TEST(Collisions, OnlyPairsABehaviourMayHearAreTrackedAndALateListenerHearsTheStart) {
    PhysicsWorld p;
    SceneObject& floor = p.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& crate = p.Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.AddComponent<RigidBody>();
    p.steps(10);
    EXPECT_EQ(p.physics().contactCount(), 0u) << "a crate on the floor with nobody to tell";

    // Given a listener, the floor hears the crate arrive, then stay.
    ContactLog& floorLog = PhysicsWorld::Log(floor);
    // Three steps give one Enter and then two Stays.
    p.steps(3);
    EXPECT_EQ(p.physics().contactCount(), 1u);
    EXPECT_EQ(floorLog.count(ContactEvent::CollisionEnter), 1);
    EXPECT_GE(floorLog.count(ContactEvent::CollisionStay), 2);
    ASSERT_FALSE(floorLog.entries.empty());
    EXPECT_EQ(floorLog.entries.front().otherBody, "Crate");
}

TEST(Collisions, SceneLoadDropsTheOldWorld) {
    PhysicsWorld p;
    ASSERT_TRUE(p.w.load("tests/platform/physics/scenes/bodies.json"));
    p.steps(5);
    ASSERT_TRUE(p.w.load("tests/platform/physics/scenes/bodies.json"));
    p.steps(80);
    EXPECT_NEAR(p.w.find("Crate")->transform().position().y, 0.0f, 0.03f) << "no leftover crate underneath";
}

}  // namespace
}  // namespace rm::test
