/*
 * Checks how a RigidBody moves and how it stays in step with its object's transform. The physics
 * advances in fixed steps of 0.03 s while the world runs frames of 1/60 s, so steps() counts
 * physics steps, and w.frame() and w.seconds() count drawn time. Changes made from outside, such
 * as a moved transform, a field written directly or an object switched off, are mostly picked up
 * at the next step, so the tests run one before they measure. Balls and boxes come from the
 * PhysicsWorld fixture, and each test or case builds a new one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/physics_fixture.h"

namespace rm::test {
namespace {

TEST(Bodies, KinematicHoldsAndReleases) {
    PhysicsWorld p;
    SceneObject& crate = p.Ball("Crate", {0, 10, 0});
    RigidBody& rb = PhysicsWorld::Body(crate);
    p.steps(10);
    // The crate has to be falling already, or the zero velocity below would prove nothing.
    ASSERT_LT(rb.velocity().y, -1.0f);

    rb.SetKinematic(true);
    // No step has run since the call: SetKinematic itself clears the velocity.
    EXPECT_EQ(rb.velocity(), Vec3(0)) << "held at once";
    const float held = crate.transform().position().y;
    p.steps(30);
    EXPECT_FLOAT_EQ(crate.transform().position().y, held);

    rb.SetKinematic(false);
    EXPECT_EQ(rb.velocity(), Vec3(0)) << "released from rest";
    p.steps(10);
    EXPECT_LT(crate.transform().position().y, held - 0.3f);
}

TEST(Bodies, KinematicFlagWrittenAsAFieldTakesEffectAtTheNextStep) {
    PhysicsWorld p;
    SceneObject& crate = p.Ball("Crate", {0, 10, 0});
    p.steps(2);
    const TypeDesc* t = TypeRegistry::Global().Find("RigidBody");
    ASSERT_NE(t, nullptr);
    // Writes the flag through the type's field description, as data would, and so goes round
    // SetKinematic and what it does at once.
    ASSERT_EQ(t->FindField("isKinematic")->set(&PhysicsWorld::Body(crate), true, {}), "");
    p.steps(1);
    // Read after one step, because the body may still move until that step sees the flag.
    const float held = crate.transform().position().y;
    p.steps(10);
    EXPECT_FLOAT_EQ(crate.transform().position().y, held);
}

TEST(Bodies, OneStepForceChangesVelocityByForceTimesStepOverMass) {
    struct Case {
        const char* name;
        Vec3 force;
        Space space;
        float yaw;
        Vec3 expected;
    };
    // 10 * 0.03 / 2 = 0.15 units a second, for a ball of mass 2.
    const float dv = 10.0f * kStep / 2.0f;
    // The yaw must not matter in world space. In local space a yaw of 90 degrees turns forward,
    // +z, into +x, so all three cases end with the same velocity.
    const Case cases[] = {
        {"world x", {10, 0, 0}, Space::World, 0, {dv, 0, 0}},
        {"world x on a turned body", {10, 0, 0}, Space::World, 90, {dv, 0, 0}},
        {"local forward on a body turned to +x", {0, 0, 10}, Space::Local, 90, {dv, 0, 0}},
    };
    for (const Case& c : cases) {
        PhysicsWorld p;
        SceneObject& puck = p.Ball("Puck", {0, 0, 0}, 0.5f, 2.0f);
        puck.transform().SetEulerAngles({0, c.yaw, 0});
        RigidBody& rb = PhysicsWorld::Body(puck);
        rb.useGravity = false;
        p.steps(1);
        rb.AddForce(c.force, c.space);
        // The first frame after this runs no step (1/60 s < 0.03 s): the force waits.
        p.steps(1);
        const Vec3 v = rb.velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f) << c.name;
        p.steps(3);
        // A force that stayed on would have brought the speed to 0.6 by now, four steps of 0.15.
        // The length also shows that nothing slows the ball down.
        EXPECT_NEAR(glm::length(rb.velocity()), dv, 1e-5f) << c.name << ": lasts one step only";
    }
}

TEST(Bodies, TimeScaleZeroMovesNothing) {
    PhysicsWorld p;
    SceneObject& crate = p.Ball("Crate", {0, 10, 0});
    SceneObject& puck = p.Ball("Puck", {5, 10, 0});
    // The puck moves by velocity alone and the crate by gravity, so both kinds of motion are seen
    // to stop.
    PhysicsWorld::Body(puck).useGravity = false;
    PhysicsWorld::Body(puck).SetVelocity({3, 0, 0});
    p.steps(5);
    const Vec3 a = crate.transform().position(), b = puck.transform().position();
    const auto steps = p.physics().stepCount();
    p.w.engine().SetTimeScale(0);
    // Two seconds of frames, enough for about 66 steps at normal speed. As none may run, the
    // positions are compared exactly.
    p.w.frame(120);
    EXPECT_EQ(p.physics().stepCount(), steps);
    EXPECT_EQ(crate.transform().position(), a);
    EXPECT_EQ(puck.transform().position(), b);
    p.w.engine().SetTimeScale(1);
    p.steps(1);
    EXPECT_LT(crate.transform().position().y, a.y);
}

TEST(Bodies, SlowMotionSlowsTheWorld) {
    PhysicsWorld p;
    SceneObject& puck = p.Ball("Puck", {0, 0, 0});
    PhysicsWorld::Body(puck).useGravity = false;
    PhysicsWorld::Body(puck).SetVelocity({10, 0, 0});
    p.w.engine().SetTimeScale(0.1f);
    p.w.seconds(3.0f);  // 0.3 s of game time
    // 0.3 s at 10 units a second is 3 units, in ten steps of 0.3 each. The tolerance allows for
    // one step more or less, depending on where the last frame falls.
    EXPECT_NEAR(puck.transform().position().x, 3.0f, 0.31f);
}

TEST(Bodies, MovingTheTransformByHandMovesTheBody) {
    PhysicsWorld p;
    p.Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject& crate = p.Ball("Crate", {0, 0.5f, 0});
    // Lets the crate come to rest first, so the move has to wake a body that may be asleep.
    p.steps(30);
    // x 10 is still over the floor, which reaches 20 each way, so the crate can land again at its
    // radius, 0.5 above the top at y 0.
    crate.transform().SetPosition({10, 5, 0});
    p.steps(1);
    EXPECT_NEAR(crate.transform().position().x, 10.0f, 1e-3f);
    EXPECT_GT(crate.transform().position().y, 4.9f) << "woke up where it was put";
    p.steps(60);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST(Bodies, SameInputsGiveTheSamePositionsOver600Steps) {
    // Builds the whole world anew on each call, so the two runs share no state and any difference
    // comes from the simulation.
    auto run = [] {
        PhysicsWorld p;
        p.Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        std::vector<SceneObject*> pile;
        for (int i = 0; i < 12; ++i) {
            // The balls start 1 apart in height and are 0.8 across, so none overlap at the start;
            // the uneven x and z make the pile tumble.
            pile.push_back(&p.Ball("B" + std::to_string(i), {0.3f * (i % 3), 1.0f + i, 0.2f * (i % 4)}, 0.4f));
            PhysicsWorld::Body(*pile.back()).SetAngularVelocity({0, 0.1f * i, 0});
        }
        std::vector<Vec3> out;
        for (int s = 0; s < 600; ++s) {
            // Steps 0, 50 and so on to 550 give indexes 0 to 11, one push for each of the 12
            // balls. More steps without more balls would run past the end of pile.
            if (s % 50 == 0) PhysicsWorld::Body(*pile[static_cast<std::size_t>(s / 50)]).AddForce({200, 0, 30});
            p.steps(1);
        }
        for (SceneObject* o : pile) out.push_back(o->transform().position());
        return out;
    };
    const auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    // Compared without a tolerance: with this many contacts even a changed order of additions
    // would grow into a visible difference.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "ball " << i;
}

TEST(Bodies, SwitchedOffBodyLeavesTheWorldAndComesBackWhereItWas) {
    PhysicsWorld p;
    SceneObject& crate = p.Ball("Crate", {0, 10, 0});
    p.steps(2);
    crate.SetActive(false);
    p.steps(1);
    // Taken after a step, once the body has left the world, so the height is final.
    const float y = crate.transform().position().y;
    EXPECT_FALSE(PhysicsWorld::Body(crate).inWorld());
    p.steps(20);
    EXPECT_EQ(crate.transform().position().y, y);
    crate.SetActive(true);
    p.steps(5);
    EXPECT_TRUE(PhysicsWorld::Body(crate).inWorld());
    // Five steps after coming back it is falling again, from the height it was left at.
    EXPECT_LT(crate.transform().position().y, y);
}

TEST(Bodies, DrawnPoseLiesBetweenTheLastTwoSteps) {
    PhysicsWorld p;
    SceneObject& puck = p.Ball("Puck", {0, 0, 0});
    RigidBody& rb = PhysicsWorld::Body(puck);
    rb.useGravity = false;
    rb.SetVelocity({30, 0, 0});  // 0.9 units a step
    p.steps(4);
    // 1/60 s frames against 0.03 s steps: every other frame ends half a step in.
    p.w.frame();
    Vec3 pos;
    Quat rot;
    rb.drawnPose(pos, rot);
    const float sim = puck.transform().position().x;
    const float alpha = p.physics().interpolation();
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    // The drawn pose runs from the step before last to the last one as alpha goes from 0 to 1.
    // With alpha 0.5 it lies 0.9 * 0.5 = 0.45 behind the simulated position.
    EXPECT_NEAR(pos.x, sim - 0.9f * (1.0f - alpha), 1e-3f);
    // Moved by hand: drawn where it was put.
    puck.transform().SetPosition({100, 0, 0});
    // No step has run since the move. Blending from the old position near x 3.6 would draw the
    // puck somewhere on the way to 100.
    rb.drawnPose(pos, rot);
    EXPECT_EQ(pos, Vec3(100, 0, 0));
}

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

// A crate resting as its one plain box, then reshaped: it settles where its
// new shape puts it, whether that stays one plain shape or needs a compound.
TEST(Bodies, ARestingBodyTakesItsCollidersNewShape) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& crate, TestWorld& w)> reshape;
        float restsAt;
    };
    // restsAt is the height of the crate's origin with the floor's top at 0. Size 2 puts it 1 up.
    // A box raised by 1 has its bottom 0.5 above the origin, which therefore sinks to -0.5. A foot
    // centred 1 below reaches 1.5 down, so the origin rests at 1.5.
    const Case cases[] = {
        {"Grown", [](SceneObject& c, TestWorld&) { c.GetComponent<BoxCollider>()->size = Vec3(2); }, 1.0f},
        {"CentreRaised", [](SceneObject& c, TestWorld&) { c.GetComponent<BoxCollider>()->center = {0, 1, 0}; }, -0.5f},
        {"SecondBoxBelow",
         [](SceneObject& c, TestWorld& w) {
             // The foot has a collider but no RigidBody of its own, so it becomes part of the
             // crate's body.
             SceneObject& foot = w.make("Foot", &c);
             foot.transform().SetLocalPosition({0, -1, 0});
             foot.AddComponent<BoxCollider>();
         },
         1.5f},
    };
    for (const Case& k : cases) {
        PhysicsWorld p;
        p.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        SceneObject& crate = p.Box("Crate", {0, 3, 0}, {1, 1, 1});
        crate.AddComponent<RigidBody>();
        p.w.seconds(3);
        ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << k.name;
        k.reshape(crate, p.w);
        // A resting body may be asleep, and a sleeping one would stay where it is whatever its
        // shape.
        PhysicsWorld::Body(crate).WakeUp();
        // The two shapes that reach further down would start inside the floor, so they are put 0.5
        // above their resting height. The raised box already hangs 1 above the floor and simply
        // drops.
        if (k.restsAt > 0.5f) crate.transform().SetPosition({0, k.restsAt + 0.5f, 0});  // lifted clear first
        p.w.seconds(3);
        EXPECT_NEAR(crate.transform().position().y, k.restsAt, 0.06f) << k.name;
    }
}

}  // namespace
}  // namespace rm::test
