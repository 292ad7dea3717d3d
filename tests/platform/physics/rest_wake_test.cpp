/*
 * Checks that a crate at rest starts to fall when its support changes, and that it sleeps on when
 * a distant object changes. The parameterised test crosses the six entries of kChanges with static
 * and kinematic ground; the two tests at the end use SleepingCrate for a stack and for a far wall.
 * Five simulated seconds come first in each test, so that the crate has settled before the change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/physics_fixture.h"

namespace rm::test {
namespace {

// What happens to the thing a crate has been resting on.
struct GroundChange {
    const char* name;
    std::function<void(SceneObject& ground, Scene& scene)> apply;
};

const GroundChange kChanges[] = {
    {"BecomesATrigger", [](SceneObject& g, Scene&) { g.GetComponent<BoxCollider>()->trigger = true; }},
    {"IsSwitchedOff", [](SceneObject& g, Scene&) { g.SetActive(false); }},
    {"HasItsColliderDisabled", [](SceneObject& g, Scene&) { g.GetComponent<BoxCollider>()->SetEnabled(false); }},
    {"IsDestroyed", [](SceneObject& g, Scene& s) { s.Destroy(g); }},
    {"IsScaledToZero", [](SceneObject& g, Scene&) { g.transform().SetLocalScale(Vec3(0)); }},
    {"IsLowered", [](SceneObject& g, Scene&) { g.transform().SetPosition(g.transform().position() - Vec3(0, 2, 0)); }},
};

// The ground is a plain static collider (a bridge plank) or a kinematic
// platform (a lift).
struct WakeCase {
    GroundChange change;
    bool kinematicGround;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in WakeCase's namespace.
void PrintTo(const WakeCase& c, std::ostream* os) { *os << (c.kinematicGround ? "platform " : "plank ") << c.change.name; }

class RestingBody : public ::testing::TestWithParam<WakeCase> {};

TEST_P(RestingBody, FallsAtOnceWhenItsGroundGoes) {
    PhysicsWorld p;
    SceneObject& ground = p.Box("Ground", {0, -0.5f, 0}, {6, 1, 6});
    if (GetParam().kinematicGround) ground.AddComponent<RigidBody>()->SetKinematic(true);
    p.Box("Pit", {0, -20.5f, 0}, {40, 1, 40});
    SceneObject& crate = p.Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    RigidBody& rb = *crate.AddComponent<RigidBody>();
    p.w.seconds(5.0f);
    // Bullet keeps whatever touches a kinematic body awake; on a plain
    // collider the crate has gone to sleep.
    if (!GetParam().kinematicGround) {
        ASSERT_TRUE(rb.IsSleeping()) << "left at rest long enough to sleep";
    }
    ASSERT_LT(rb.speed(), 0.01f);
    // Taken before the change, as the real resting height may be up to 0.05 away from 0.5.
    const float rested = crate.transform().position().y;
    ASSERT_NEAR(rested, 0.5f, 0.05f);

    GetParam().change.apply(ground, p.w.scene());
    // Six steps are 0.18 s. With gravity near 9.8 a free crate would reach about -1.8 units/s and
    // drop about 0.16, well past both limits.
    p.steps(6);
    EXPECT_FALSE(rb.IsSleeping());
    EXPECT_LT(rb.velocity().y, -0.5f);
    EXPECT_LT(crate.transform().position().y, rested - 0.05f) << "falls within a few steps";
}

std::vector<WakeCase> AllCases() {
    std::vector<WakeCase> out;
    for (bool kinematic : {false, true})
        for (const GroundChange& c : kChanges) out.push_back({c, kinematic});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Ground, RestingBody, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<WakeCase>& i) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores; the prefix keeps PlankIsLowered apart from
                             // PlatformIsLowered.
                             return std::string(i.param.kinematicGround ? "Platform" : "Plank") + i.param.change.name;
                         });

// A crate on a floor, with something else (placed by `other`), left until
// the crate sleeps.
struct SleepingCrate {
    template <class Other>
    explicit SleepingCrate(Other other) {
        p.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        thing = &other(p);
        // The crate's underside starts at y = 1: directly on a one-unit box standing on the floor,
        // or one unit above the floor when no such box is there.
        crate = &p.Box("Crate", {0, 1.5f, 0}, {1, 1, 1});
        rb = crate->AddComponent<RigidBody>();
        p.w.seconds(5.0f);
    }
    PhysicsWorld p;
    SceneObject* thing = nullptr;
    SceneObject* crate = nullptr;
    RigidBody* rb = nullptr;
};

// The parameterised suite runs as Ground/RestingBody, so this plain TEST can share the name
// without its fixture.
TEST(RestingBody, OnASleepingStackFallsWhenTheCrateBelowGoes) {
    SleepingCrate s([](PhysicsWorld& p) -> SceneObject& {
        SceneObject& bottom = p.Box("Bottom", {0, 0.5f, 0}, {1, 1, 1});
        bottom.AddComponent<RigidBody>();
        return bottom;
    });
    ASSERT_TRUE(s.rb->IsSleeping());
    s.thing->SetActive(false);
    s.p.steps(6);
    EXPECT_LT(s.crate->transform().position().y, 1.45f);
}

TEST(RestingBody, StaysAsleepWhenSomethingFarAwayChanges) {
    SleepingCrate s([](PhysicsWorld& p) -> SceneObject& { return p.Box("FarWall", {50, 1, 0}, {1, 2, 1}); });
    ASSERT_TRUE(s.rb->IsSleeping());
    ASSERT_NEAR(s.crate->transform().position().y, 0.5f, 0.05f) << "on the floor";
    s.thing->SetActive(false);
    s.p.steps(3);
    EXPECT_TRUE(s.rb->IsSleeping());
}

}  // namespace
}  // namespace rm::test
