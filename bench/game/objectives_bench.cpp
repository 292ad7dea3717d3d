// A level in steady play with every objective live: a car circling on the
// road, five enemy cars, a ring trail of 30, four clock pickups, ten hazard
// pads, a chaser on the move, a held ramming car, a parking spot, the lift,
// a bridge and a gate. The baseline is the same level with the same bodies
// and colliders and none of the objective behaviours, measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/levelrun/game_controller.h"
#include "game/levelrun/game_win.h"
#include "game/objectives/bridge_collapse.h"
#include "game/objectives/chaser.h"
#include "game/objectives/contact_props.h"
#include "game/objectives/enemy_health.h"
#include "game/objectives/fail_zones.h"
#include "game/objectives/hazard_damage.h"
#include "game/objectives/knock_back.h"
#include "game/objectives/mission_zones.h"
#include "game/objectives/parking_target.h"
#include "game/objectives/ramming_car.h"
#include "game/objectives/ring_trail.h"
#include "game/objectives/time_bonus.h"
#include "game/objectives/win_point_lift.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_image.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/vehicles/car_controller.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

constexpr float kTwoPi = 6.2831853f;

// Building a Level does all the setup: the constructor makes the scene, wires it and plays it to a
// steady state, so the caller only has to step frames. Bodies and colliders are made whatever
// `live` says; a new one must stay outside the `live` branches, or the two runs would differ in
// physics work as well as in behaviours.
struct Level {
    TestWorld w;
    bool live;

    // Gives null in the baseline, so a caller that fills in fields has to test the result first.
    template <class T>
    T* Live(SceneObject& o) {
        return live ? o.AddComponent<T>() : nullptr;
    }
    SceneObject& Box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger, std::string_view tag) {
        SceneObject& o = w.make(name);
        o.SetTag(std::string(tag));
        o.transform().SetPosition(at);
        auto* box = o.AddComponent<BoxCollider>();
        box->size = size;
        box->trigger = trigger;
        return o;
    }
    SceneObject& Body(const std::string& name, const Vec3& at, bool kinematic, std::string_view tag) {
        SceneObject& o = Box(name, at, {1.9f, 1.0f, 4.2f}, false, tag);
        auto* rb = o.AddComponent<RigidBody>();
        rb->mass = 900;
        rb->SetKinematic(kinematic);
        return o;
    }
    // Where something stands on a ring round the origin, clear of the car's circle.
    static Vec3 OnRing(float radius, int i, int n, float y) {
        // Starts on +z and turns toward +x: radius 70, i = 1 of 5 is 72 degrees, about x = 66.6, z
        // = 21.6.
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        return {std::sin(a) * radius, y, std::cos(a) * radius};
    }

    explicit Level(bool withObjectives) : live(withObjectives) {
        w.game().i_CurrentLevel = 12;
        SceneObject& gameplay = w.make("GamePlay");
        gameplay.AddComponent<GameController>();
        SceneObject& pause = w.make("PauseBtn");
        pause.AddComponent<MeshRenderer>();
        pause.AddComponent<Button>();
        for (const char* name : {"TimerText", "TimerBg"}) w.make(name).AddComponent<MeshRenderer>();
        // Centred half its thickness down, so the surface lies at y = 0; it reaches 300 each way,
        // past everything that stands on it.
        Box("Ground", {0, -0.5f, 0}, {600, 1, 600}, false, "Untagged");

        SceneObject& car = w.make("Car");
        car.SetTag("myCar");
        car.transform().SetPosition({0, 0.6f, -15});
        car.transform().SetEulerAngles({0, 90, 0});
        car.AddComponent<RigidBody>()->mass = 1200;
        car.AddComponent<BoxCollider>()->size = {1.9f, 0.8f, 4.2f};
        auto* drive = car.AddComponent<CarController>();
        // The inputs are set once and held, so the car needs no HUD and no steering from the
        // measured loop.
        drive->useOnScreenControls = false;
        drive->throttleInput = 0.5f;
        drive->steerInput = 0.7f;
        // A child of the car, so it travels with it. The trigger is 7.2 long against the car's 4.2
        // and so reaches 1.5 beyond each end, and 0.2 beyond each side.
        SceneObject& bumper = w.make("Bumper", &car);
        auto* bumperBox = bumper.AddComponent<BoxCollider>();
        bumperBox->size = {2.3f, 1.2f, 7.2f};
        bumperBox->trigger = true;

        std::vector<SceneObject*> enemies;
        // Names count from 0 and tags from 1: Enemy0 carries the tag enemy1. These bodies are not
        // kinematic, so they can be pushed about.
        for (int i = 0; i < 5; ++i)
            enemies.push_back(&Body("Enemy" + std::to_string(i), OnRing(70, i, 5, 0.6f), false,
                                    "enemy" + std::to_string(i + 1)));
        // One marker more than there are rings. Each live ring gets the whole list, 30 times 31
        // pointers; the baseline makes the markers too but links none.
        std::vector<SceneObject*> markers;
        for (int i = 0; i < 31; ++i) markers.push_back(&w.make("Marker" + std::to_string(i)));
        for (int i = 0; i < 30; ++i) {
            SceneObject& ring = Box("Ring" + std::to_string(i), OnRing(90, i, 30, 1), {6, 3, 1}, true, "point");
            if (auto* r = Live<rings_collect>(ring))
                for (SceneObject* m : markers) r->arrows.push_back(m);
        }
        for (int i = 0; i < 4; ++i)
            Box(i == 0 ? "t1" : i == 1 ? "t2" : "t" + std::to_string(i + 1), OnRing(50, i, 4, 1), {4, 2, 2}, true,
                "timer1");
        // One tag for each pad, read by the same index: the loop's count must not outgrow this
        // list.
        const char* padTags[] = {"jump", "up", "force", "slow", "jump", "up", "force", "slow", "up", "force"};
        for (int i = 0; i < 10; ++i) Box("Pad" + std::to_string(i), OnRing(110, i, 10, 0.5f), {6, 1, 3}, true, padTags[i]);
        for (int i = 0; i < 3; ++i) Box("Wall" + std::to_string(i), OnRing(130, i, 3, 1), {6, 2, 1}, false, "Head");

        SceneObject& chaser = Body("Chaser", {0, 1, 150}, true, "Untagged");
        // The target is 100000 away, so the chaser has ground left to cover however long the run
        // lasts.
        SceneObject& faraway = w.make("FarAway");
        faraway.transform().SetPosition({0, 1, 1e5f});
        if (auto* a = Live<attack>(chaser)) a->Target = &faraway;
        // Kinematic, so forces do not carry it off while its driver runs. The car controller is in
        // both variants; only the driver and the health are extra.
        SceneObject& rammer = Body("Rammer", {0, 0.6f, 170}, true, "Untagged");
        rammer.AddComponent<CarController>()->useOnScreenControls = false;
        // Shared when live: both the rammer's health and the car's damager point at this one bar.
        SceneObject& healthBar = w.make("HealthBar");
        healthBar.AddComponent<ClippedSprite>();
        if (live) {
            rammer.AddComponent<RammingDriver>();
            auto* ph = rammer.AddComponent<PlayerHealth>();
            ph->aicar = &rammer;
            ph->bar = &healthBar;
        }

        SceneObject& point = w.make("WinPoint");
        SceneObject& winObject = w.make("Win", &point);
        SceneObject& liftCam = w.make("LiftCam");
        if (auto* lift = Live<moveup>(point)) {
            lift->camer = &liftCam;
            lift->win = &winObject;
            for (SceneObject* e : enemies) lift->car.push_back(e);
        }
        SceneObject& spot = w.make("Spot");
        spot.transform().SetPosition({-150, 0, 0});
        if (auto* s = Live<checkDistance>(spot)) s->player = &car;
        SceneObject& bridge = Box("Bridge", {150, 11.5f, 0}, {8, 3, 20}, true, "Untagged");
        // Parts sit at z = -8, -4, 0, 4 and 8, each 4 long, so they join into a deck as long as
        // the 20 of the trigger. Their tops come to 11.5 - 2 + 0.5 = 10, just where the trigger
        // begins. Being kinematic, they hang there without falling.
        for (int i = 0; i < 5; ++i) {
            SceneObject& part = w.make("Part" + std::to_string(i), &bridge);
            part.transform().SetLocalPosition({0, -2, -8.0f + 4 * i});
            part.AddComponent<BoxCollider>()->size = {8, 1, 4};
            part.AddComponent<RigidBody>()->SetKinematic(true);
        }
        Live<Bridg>(bridge);
        SceneObject& gate = Box("Gate", {-150, 1, 40}, {4, 2, 0.3f}, false, "Untagged");
        Live<collisionmove>(gate);

        if (live) {
            auto* e = car.AddComponent<enemyhealth>();
            for (int s = 0; s < 24; ++s) {
                SceneObject& b = w.make("EnemyBar" + std::to_string(s));
                b.AddComponent<Image>();
                e->barfilling.push_back(&b);
                e->fire.push_back(&w.make("EnemyFire" + std::to_string(s)));
            }
            // Starts at 1, so the list has 23 entries to the 24 bars and fires, and begins with
            // Enemy1; the five enemies repeat, s = 5 giving Enemy0.
            for (int s = 1; s < 24; ++s) e->cars.push_back(enemies[static_cast<std::size_t>(s % 5)]);
            e->player = &car;
            e->winpoint = &point;
            auto* d = car.AddComponent<damager>();
            d->bar = &healthBar;
            car.AddComponent<force>();
            car.AddComponent<timerincrease>();
            car.AddComponent<characterCollider>();
            car.AddComponent<gameover>();
            car.AddComponent<gameoverTrigger>();
            car.AddComponent<GameWin>();
        }
        // Every reference is wired before this first frame. The clock is set after it, so a value
        // written while the behaviours start cannot replace the 500.
        w.frame();
        w.game().f_Munites = 500;  // a clock that never runs out here
        // Past the lift's raise, with the car settled into its circle.
        w.seconds(8);
    }
};

// The level is built before the timed loop, so neither its setup nor the eight settling seconds
// count. Allocations are averaged: one in a thousand frames shows as 0.001, not as zero.
void Run(benchmark::State& state, bool live) {
    Level level(live);
    std::size_t allocs = 0;
    for (auto _ : state) {
        test::CountAllocations count;
        level.w.frame();
        allocs += count.count();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
    // The run is still open: nothing in the steady level ended it.
    state.counters["run_open"] = level.w.game().gameover || level.w.game().gamewin ? 0 : 1;
}

void BM_ObjectivesLevelFrame(benchmark::State& state) { Run(state, true); }
void BM_ObjectivesLevelFrameBaseline(benchmark::State& state) { Run(state, false); }
// Both go through the same Run, so the baseline's time taken from the live one leaves what the
// objectives add to a frame.
BENCHMARK(BM_ObjectivesLevelFrameBaseline);
BENCHMARK(BM_ObjectivesLevelFrame);

}  // namespace
}  // namespace rm
