/*
 * Checks when trigger colliders raise Enter and Exit, on which objects, and that they do not block
 * motion. GateWorld supplies a static gate and a gravity-free ball, both with logs from the start;
 * the other tests build their own zones. Objects are moved, switched off, destroyed or changed
 * between steps, and the effect is read after the steps or frames that follow.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.h"

namespace rm::test {
namespace {

using E = ContactEvent;

// A ball gliding along x with no gravity, toward a trigger gate at x = 0.
struct GateWorld : PhysicsWorld {
    // The two overlap while the ball's centre is within 1 unit of the gate's (half of 1 plus
    // radius 0.5). At 8 units/s the ball gets there from -4 in 0.375 s and leaves at 0.625 s. A
    // step moves it 0.24 units, so it cannot jump over the gate.
    GateWorld() {
        gate = &Box("Gate", {0, 0, 0}, {1, 4, 4}, true);
        gate->SetTag("MissionCollider");
        ball = &Ball("Ball", {-4, 0, 0});
        Body(*ball).useGravity = false;
        Body(*ball).SetVelocity({8, 0, 0});
        Log(*gate);
        Log(*ball);
    }
    SceneObject* gate;
    SceneObject* ball;
};

TEST(Triggers, PassingThroughRaisesOneEnterAndOneExitOnBothSides) {
    GateWorld g;
    g.steps(60);  // 1.8 s: the ball is well past the gate
    ASSERT_GT(g.ball->transform().position().x, 5.0f);
    for (SceneObject* o : {g.gate, g.ball}) {
        const ContactLog& log = PhysicsWorld::Log(*o);
        EXPECT_EQ(log.count(E::TriggerEnter), 1) << o->name();
        EXPECT_EQ(log.count(E::TriggerExit), 1) << o->name();
        EXPECT_EQ(log.count(E::CollisionEnter), 0) << o->name();
    }
    const auto& onGate = PhysicsWorld::Log(*g.gate).entries.front();
    EXPECT_EQ(onGate.other, "Ball");
    EXPECT_EQ(onGate.otherBody, "Ball");
    EXPECT_EQ(PhysicsWorld::Log(*g.ball).entries.front().otherBody, "") << "a static trigger has no body";
    // A trigger does not slow what passes through it.
    EXPECT_NEAR(PhysicsWorld::Body(*g.ball).velocity().x, 8.0f, 1e-4f);
}

TEST(Triggers, SwitchingOffOrDestroyingWhatIsInsideRaisesExit) {
    enum class Leave { SwitchOff, Destroy };
    for (Leave how : {Leave::SwitchOff, Leave::Destroy}) {
        GateWorld g;
        PhysicsWorld::Body(*g.ball).SetVelocity({0, 0, 0});
        // Placed at the gate's centre with no speed and no gravity, the ball stays inside until it
        // is removed.
        g.ball->transform().SetPosition({0, 0, 0});
        g.steps(3);
        ASSERT_EQ(PhysicsWorld::Log(*g.gate).count(E::TriggerEnter), 1);

        if (how == Leave::SwitchOff) {
            g.ball->SetActive(false);
            g.steps(1);
        } else {
            // g.ball must not be used once the object is gone; the rest of this path reads the
            // gate's log and the contact count.
            g.w.scene().Destroy(*g.ball);
            g.w.frame();  // gone at the end of this frame
        }
        const ContactLog& log = PhysicsWorld::Log(*g.gate);
        ASSERT_EQ(log.count(E::TriggerExit), 1);
        EXPECT_EQ(log.entries.back().other, "Ball");
        g.steps(5);
        EXPECT_EQ(log.count(E::TriggerExit), 1) << "one exit only";
        EXPECT_EQ(g.physics().contactCount(), 0u);

        if (how == Leave::SwitchOff) {
            // Back on, still inside: a fresh entry.
            g.ball->SetActive(true);
            g.steps(2);
            EXPECT_EQ(log.count(E::TriggerEnter), 2);
            EXPECT_TRUE(PhysicsWorld::Body(*g.ball).inWorld());
        }
    }
}

TEST(Triggers, SwitchingOffTheTriggerLetsItsGuestGo) {
    GateWorld g;
    PhysicsWorld::Body(*g.ball).SetVelocity({0, 0, 0});
    g.ball->transform().SetPosition({0, 0, 0});
    g.steps(2);
    g.gate->SetActive(false);
    g.steps(2);
    EXPECT_EQ(PhysicsWorld::Log(*g.ball).count(E::TriggerExit), 1);
}

TEST(Triggers, BoxTurnedIntoTriggerStopsNothingAndTurnedBackStopsAgain) {
    PhysicsWorld p;
    SceneObject& tile = p.Box("Tile1", {0, 0, 0}, {4, 0.5f, 4});
    SceneObject& first = p.Ball("First", {0, 1.0f, 0});
    p.steps(40);
    // The tile's top at 0.25 plus the radius of 0.5 gives 0.75.
    EXPECT_NEAR(first.transform().position().y, 0.75f, 0.05f) << "resting on the tile";

    tile.GetComponent<BoxCollider>()->SetTrigger(true);
    p.steps(30);
    EXPECT_LT(first.transform().position().y, -1.0f) << "falls through";
    EXPECT_EQ(PhysicsWorld::Log(tile).count(ContactEvent::CollisionEnter), 0);

    tile.GetComponent<BoxCollider>()->SetTrigger(false);
    SceneObject& second = p.Ball("Second", {0, 2.0f, 0});
    p.steps(60);
    EXPECT_NEAR(second.transform().position().y, 0.75f, 0.05f) << "solid again";
}

TEST(Triggers, KinematicBodyMovedByHandEntersStaticTrigger) {
    PhysicsWorld p;
    SceneObject& zone = p.Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SceneObject& lift = p.Ball("Lift", {-5, 0, 0});
    PhysicsWorld::Body(lift).SetKinematic(true);
    ContactLog& log = PhysicsWorld::Log(zone);
    for (int i = 0; i < 40; ++i) {
        // Forty moves take the ball from -5 to 5. It overlaps the zone between -1.5 and 1.5, which
        // is twelve moves of 0.25, so no single move can skip it.
        lift.transform().Translate({0.25f, 0, 0});
        p.w.frame();
    }
    EXPECT_EQ(log.count(ContactEvent::TriggerEnter), 1);
    EXPECT_EQ(log.count(ContactEvent::TriggerExit), 1);
}

TEST(Triggers, ChildColliderReportsToItselfAndToItsBody) {
    PhysicsWorld p;
    SceneObject& zone = p.Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    SceneObject& car = p.w.make("Car");
    car.transform().SetPosition({-5, 0, 0});
    auto* rb = car.AddComponent<RigidBody>();
    rb->useGravity = false;
    SceneObject& bumper = p.w.make("Bumper", &car);
    bumper.transform().SetLocalPosition({0.5f, 0, 0});
    bumper.AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    PhysicsWorld::Log(car);
    PhysicsWorld::Log(bumper);
    PhysicsWorld::Log(zone);
    p.steps(1);
    rb->SetVelocity({6, 0, 0});
    // The bumper's front face starts at -5 + 0.5 + 0.25 = -4.25 and travels 20 × 0.03 × 6 = 3.6
    // units to -0.65, past the zone's face at -1.
    p.steps(20);

    EXPECT_EQ(PhysicsWorld::Log(bumper).count(ContactEvent::TriggerEnter), 1);
    EXPECT_EQ(PhysicsWorld::Log(car).count(ContactEvent::TriggerEnter), 1);
    // at(0) throws on an empty log, which GoogleTest reports as a failure.
    const auto& seen = PhysicsWorld::Log(zone).entries.at(0);
    EXPECT_EQ(seen.other, "Bumper");
    EXPECT_EQ(seen.otherBody, "Car");
}

}  // namespace
}  // namespace rm::test
