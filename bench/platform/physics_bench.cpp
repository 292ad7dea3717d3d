// One fixed physics step of a level-sized world, a full frame with riders on
// it, and what raising one contact event costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "bench/platform/raw_bullet_world.h"
#include "bench/support/paired.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/vehicles/motorbike_controller.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

constexpr float kStep = 0.03f;

struct Counter : Behaviour {
    int events = 0;
    void OnTriggerEnter(const Contact&) override { ++events; }
    void OnTriggerExit(const Contact&) override { ++events; }
    void OnCollisionEnter(const Contact&) override { ++events; }
    void OnCollisionStay(const Contact&) override { ++events; }
};

// A road of plane meshes and ramps, 280 crates resting on it, 50 trigger
// gates round a ring, and 20 movers going round the ring through them.
struct Level {
    explicit Level(bool riders) {
        w.engine().SetFixedStep(kStep);
        for (int i = 0; i < 4; ++i) {
            SceneObject& road = w.make("Road" + std::to_string(i));
            road.transform().SetPosition({(i % 2) * 100.0f - 50, 0, (i / 2) * 100.0f - 50});
            road.transform().SetLocalScale({10, 1, 10});
            road.AddComponent<MeshRenderer>()->mesh = "plane";
            road.AddComponent<MeshCollider>();
        }
        for (int i = 0; i < 6; ++i) {
            SceneObject& ramp = w.make("Ramp" + std::to_string(i));
            ramp.transform().SetPosition({-80.0f + i * 30, 0.5f, 80});
            ramp.transform().SetLocalScale({4, 1, 6});
            ramp.AddComponent<MeshRenderer>()->mesh = "ramp";
            ramp.AddComponent<MeshCollider>();
        }
        for (int i = 0; i < 280; ++i) {
            SceneObject& crate = w.make("Crate" + std::to_string(i));
            crate.transform().SetPosition({-90.0f + (i % 20) * 9, 0.5f, -90.0f + (i / 20) * 5});
            crate.AddComponent<BoxCollider>();
            crate.AddComponent<RigidBody>()->mass = 20;
        }
        for (int i = 0; i < 50; ++i) {
            const float a = 6.2831853f * i / 50;
            SceneObject& gate = w.make("Gate" + std::to_string(i));
            gate.transform().SetPosition({std::sin(a) * kRing, 1, std::cos(a) * kRing});
            gate.transform().SetEulerAngles({0, glm::degrees(a) + 90, 0});
            auto* box = gate.AddComponent<BoxCollider>();
            box->size = {8, 3, 1};
            box->trigger = true;
            gate.AddComponent<Counter>();
        }
        for (int i = 0; i < 20; ++i) {
            const float a = 6.2831853f * i / 20;
            SceneObject& m = w.make("Mover" + std::to_string(i));
            m.transform().SetPosition({std::sin(a) * kRing, riders ? 0.5f : 0.6f, std::cos(a) * kRing});
            m.transform().SetEulerAngles({0, glm::degrees(a) + 90, 0});
            auto* rb = m.AddComponent<RigidBody>();
            rb->mass = 150;
            if (riders) {
                m.AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 1.8f};
                auto* bike = m.AddComponent<MotorbikeController>();
                bike->forwardThrottle = 0.8f;
                bike->steering = 0.45f;
            } else {
                m.AddComponent<SphereCollider>()->radius = 0.6f;
            }
            movers.push_back(&m);
        }
        w.frame(100);  // crates settle and sleep
    }

    // What a rider's FixedUpdate would do: keep each mover going round the ring.
    void Steer() {
        for (SceneObject* m : movers) {
            const Vec3 p = m->transform().position();
            const Vec3 tangent = glm::normalize(Vec3(p.z, 0, -p.x));
            RigidBody* rb = m->GetComponent<RigidBody>();
            const Vec3 want = tangent * 12.0f - Vec3(p.x, 0, p.z) * 0.05f;
            rb->AddForce((want - rb->velocity()) * Vec3(1, 0, 1) * (rb->mass / kStep));
        }
    }

    static constexpr float kRing = 40.0f;
    TestWorld w;
    std::vector<SceneObject*> movers;
};

// The level world of Level(false) on Bullet alone, with the same steering.
struct RawLevel {
    RawLevel() {
        const btQuaternion none = btQuaternion::getIdentity();
        btCollisionShape* road = raw.Box(btVector3(50, 0.05f, 50));
        for (int i = 0; i < 4; ++i)
            raw.Static(road, btTransform(none, btVector3((i % 2) * 100.0f - 50, -0.05f, (i / 2) * 100.0f - 50)));
        btCollisionShape* ramp = raw.Wedge(btVector3(2, 0.5f, 3));
        for (int i = 0; i < 6; ++i) raw.Static(ramp, btTransform(none, btVector3(-80.0f + i * 30, 0.5f, 80)));
        btCollisionShape* crate = raw.Box(btVector3(0.5f, 0.5f, 0.5f));
        for (int i = 0; i < 280; ++i)
            raw.Dynamic(crate, btTransform(none, btVector3(-90.0f + (i % 20) * 9, 0.5f, -90.0f + (i / 20) * 5)), 20);
        btCollisionShape* gate = raw.Box(btVector3(4, 1.5f, 0.5f));
        for (int i = 0; i < 50; ++i) {
            const float a = 6.2831853f * i / 50;
            raw.Static(gate, btTransform(btQuaternion(btVector3(0, 1, 0), a + 1.5707963f),
                                         btVector3(std::sin(a) * Level::kRing, 1, std::cos(a) * Level::kRing)),
                       true);
        }
        btCollisionShape* ball = raw.Sphere(0.6f);
        for (int i = 0; i < 20; ++i) {
            const float a = 6.2831853f * i / 20;
            movers.push_back(raw.Dynamic(ball,
                                         btTransform(btQuaternion(btVector3(0, 1, 0), a + 1.5707963f),
                                                     btVector3(std::sin(a) * Level::kRing, 0.6f, std::cos(a) * Level::kRing)),
                                         150));
        }
        for (int i = 0; i < 50; ++i) raw.Step(kStep);  // as the level's 100 settling frames
    }
    void Steer() {
        for (btRigidBody* m : movers) {
            const btVector3 p = m->getWorldTransform().getOrigin();
            const Vec3 tangent = glm::normalize(Vec3(p.z(), 0, -p.x()));
            const Vec3 want = tangent * 12.0f - Vec3(p.x(), 0, p.z()) * 0.05f;
            const btVector3 v = m->getLinearVelocity();
            const Vec3 f = (want - Vec3(v.x(), v.y(), v.z())) * Vec3(1, 0, 1) * (150 / kStep);
            m->activate(true);
            m->applyCentralForce(btVector3(f.x, f.y, f.z));
        }
    }
    bench::RawBulletWorld raw;
    std::vector<btRigidBody*> movers;
};

// One fixed step of the level world through the game's physics layer (scene
// sync, contact events, write-back), against the same world on Bullet alone,
// stepped turn about in the same loop.
void BM_PhysicsStepLevelWorld(benchmark::State& state) {
    Level level(false);
    RawLevel raw;
    BulletPhysics& physics = *PhysicsOf(level.w.engine());
    for (int i = 0; i < 100; ++i) {
        level.Steer();
        physics.Step(kStep);
        raw.Steer();
        raw.raw.Step(kStep);
    }
    std::size_t allocs = 0;
    bench::Paired paired(state);
    bool oursFirst = true;
    auto ours = [&] {
        test::CountAllocations count;
        level.Steer();
        physics.Step(kStep);
        allocs += count.count();
    };
    auto bare = [&] {
        raw.Steer();
        raw.raw.Step(kStep);
    };
    for (auto _ : state) {
        if (oursFirst) {
            paired.Measure(ours);
            paired.Baseline(bare);
        } else {
            paired.Baseline(bare);
            paired.Measure(ours);
        }
        oursFirst = !oursFirst;
    }
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["touching_pairs"] = static_cast<double>(physics.contactCount());
    int awake = 0;
    for (const auto& o : level.w.scene().objects())
        if (const RigidBody* rb = o->GetComponent<RigidBody>()) awake += rb->inWorld() && !rb->IsSleeping();
    state.counters["awake_bodies"] = awake;
    state.counters["baseline_awake"] = raw.raw.awakeBodies();
}
BENCHMARK(BM_PhysicsStepLevelWorld)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same level with 20 motorbikes riding it, a whole frame at a time.
// Frames are 1/60 s and steps 0.03 s, so some frames run a physics step and
// some do not; the two kinds are timed apart (arg 1: frames with a step).
void BM_FrameLevelWorldWithRiders(benchmark::State& state) {
    const bool wantStep = state.range(0) != 0;
    Level level(true);
    level.w.frame(100);
    BulletPhysics& physics = *PhysicsOf(level.w.engine());
    std::size_t allocs = 0;
    for (auto _ : state) {
        // Frames of the other kind run untimed until one of this kind comes.
        for (;;) {
            const std::uint64_t before = physics.stepCount();
            test::CountAllocations count;
            const auto t0 = std::chrono::steady_clock::now();
            level.w.frame();
            const auto t1 = std::chrono::steady_clock::now();
            if ((physics.stepCount() != before) != wantStep) continue;
            allocs += count.count();
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
            break;
        }
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
// A fixed count: a frame without a step is timed in microseconds but costs a
// stepping frame's worth of untimed waiting to find.
BENCHMARK(BM_FrameLevelWorldWithRiders)->ArgName("with_step")->Arg(1)->Arg(0)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Crates resting on a floor, each with a behaviour: every touching pair
// raises a collision stay on both objects every step.
struct CrateFloor {
    explicit CrateFloor(int n) {
        w.engine().SetFixedStep(kStep);
        SceneObject& floor = w.make("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>()->size = {1000, 1, 1000};
        for (int i = 0; i < n; ++i) {
            SceneObject& crate = w.make("Crate" + std::to_string(i));
            crate.transform().SetPosition({(i % 30) * 3.0f, 0.5f, (i / 30) * 3.0f});
            crate.AddComponent<BoxCollider>();
            crate.AddComponent<RigidBody>();
            crate.AddComponent<Counter>();
        }
        for (int i = 0; i < 200; ++i) physics().Step(kStep);
    }
    BulletPhysics& physics() { return *PhysicsOf(w.engine()); }
    TestWorld w;
};

// The whole step with that many heard pairs.
void BM_ContactEventsPerContact(benchmark::State& state) {
    CrateFloor world(static_cast<int>(state.range(0)));
    BulletPhysics& physics = world.physics();
    for (auto _ : state) physics.Step(kStep);
    state.counters["pairs"] = static_cast<double>(physics.contactCount());
    state.counters["per_contact"] = benchmark::Counter(static_cast<double>(physics.contactCount()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_ContactEventsPerContact)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Contact-event dispatch alone: reading the step's pairs, telling enters and
// stays apart and calling the behaviours, without the step it follows.
void BM_ContactDispatchOnly(benchmark::State& state) {
    CrateFloor world(static_cast<int>(state.range(0)));
    BulletPhysics& physics = world.physics();
    std::size_t allocs = 0;
    double seconds = 0;
    for (auto _ : state) {
        physics.Simulate(kStep);
        test::CountAllocations count;
        const auto t0 = std::chrono::steady_clock::now();
        physics.RaiseContacts();
        const auto t1 = std::chrono::steady_clock::now();
        allocs += count.count();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        seconds += s;
        state.SetIterationTime(s);
    }
    const double pairs = static_cast<double>(physics.contactCount());
    state.counters["pairs"] = pairs;
    if (pairs > 0) state.counters["ns_per_item"] = seconds * 1e9 / (pairs * static_cast<double>(state.iterations()));
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ContactDispatchOnly)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rm
