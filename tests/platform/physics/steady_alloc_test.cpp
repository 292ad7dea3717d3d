#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/physics/physics_fixture.h"
#include "tests/support/alloc_counter.h"

namespace rm::test {
namespace {

struct Tally : Behaviour {
    int events = 0;
    void OnTriggerEnter(const Contact&) override { ++events; }
    void OnTriggerExit(const Contact&) override { ++events; }
    void OnCollisionStay(const Contact&) override { ++events; }
};

// Bullet and SQLite allocate with malloc: a counter that sees only operator
// new would call their steps free.
TEST(AllocationCounter, SeesMallocCallocAndReallocAsWellAsNew) {
    if (!countsMalloc()) GTEST_SKIP() << "sanitizer build: the sanitizer owns malloc, only operator new is counted";
    CountAllocations count;
    void* volatile a = std::malloc(24);
    void* volatile b = std::calloc(3, 8);
    void* volatile c = std::realloc(nullptr, 40);
    auto* d = new int(7);
    const std::size_t seen = count.count();
    std::free(a);
    std::free(b);
    std::free(c);
    delete d;
    EXPECT_EQ(seen, 4u);
    EXPECT_EQ(count.count(), 4u) << "frees are not allocations";
}

TEST(PhysicsSteadyState, FramesWithMovingBodiesAndTriggersAllocateNothing) {
    PhysicsWorld p;
    p.Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    std::vector<Tally*> gates;
    for (int i = 0; i < 10; ++i) {
        SceneObject& gate = p.Box("Gate" + std::to_string(i), {-40.0f + i * 8, 1, 0}, {1, 3, 10}, true);
        gates.push_back(gate.AddComponent<Tally>());
    }
    auto total = [&] {
        int n = 0;
        for (const Tally* t : gates) n += t->events;
        return n;
    };
    std::vector<RigidBody*> rolling;
    for (int i = 0; i < 8; ++i) {
        SceneObject& ball = p.Ball("Ball" + std::to_string(i), {-45.0f, 0.5f, -3.0f + i});
        ball.AddComponent<Tally>();
        rolling.push_back(&PhysicsWorld::Body(ball));
    }
    auto push = [&] {
        for (RigidBody* rb : rolling) rb->AddForce({rb->velocity().x < 6 ? 40.0f : 0.0f, 0, 0});
    };
    for (int f = 0; f < 120; ++f) {
        push();
        p.w.frame();
    }
    const int before = total();
    CountAllocations count;
    for (int f = 0; f < 240; ++f) {
        push();
        p.w.frame();
    }
    EXPECT_EQ(count.count(), 0u);
    EXPECT_GT(total(), before) << "the balls did pass gates while counted";
}

// A vehicle of several parts rides over new ground all the time: every tile
// it reaches is a new pair with a body of parts, whose per-pair scratch
// (Bullet's tree-walk stack, half a kilobyte) comes back from the pool of the
// tiles it left.
TEST(PhysicsSteadyState, ABodyOfPartsMeetingNewNeighboursAllocatesNothingOnceWarm) {
    PhysicsWorld p;
    for (int i = 0; i < 60; ++i) p.Box("Tile" + std::to_string(i), {-60.0f + i * 2.0f, -0.5f, 0}, {1.9f, 1, 4});
    SceneObject& ball = p.Ball("Ball", {-58.0f, 0.5f, 0});
    ball.GetComponent<SphereCollider>()->center = {0, 0.001f, 0};   // off centre: collides as a body of parts
    RigidBody& rb = PhysicsWorld::Body(ball);
    auto push = [&] { rb.AddForce({rb.velocity().x < 6 ? 40.0f : 0.0f, 0, 0}); };
    for (int f = 0; f < 120; ++f) {
        push();
        p.w.frame();
    }
    const float from = ball.transform().position().x;
    CountAllocations count;
    for (int f = 0; f < 300; ++f) {
        push();
        p.w.frame();
    }
    EXPECT_EQ(count.count(), 0u);
    EXPECT_GT(ball.transform().position().x - from, 20.0f) << "the ball did roll over new tiles while counted";
}

}  // namespace
}  // namespace rm::test
