// The real gameplay scene, headless: loading it, and each of the twelve
// levels ridden for a minute of game time once it is under way, with the
// player riding and every enemy, racer, prop and clock of the level live.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "bench/game/gameplay_levels.h"
#include "bench/game/gameplay_rider.h"
#include "bench/support/paired.h"
#include "game/objectives/arrow_handler.h"
#include "platform/scene/transform.h"
#include "tests/support/alloc_counter.h"

namespace rm {
namespace {

void BM_LoadGameplayScene(benchmark::State& state) {
    const bool withSetUp = state.range(0) != 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<TestWorld>();
        bench::ChooseLevel(*w, bench::kGameplayLevels[0]);
        state.ResumeTiming();
        if (!w->engine().scenes().LoadNow(bench::kGameplayScene)) {
            state.SkipWithError("the gameplay scene does not load");
            break;
        }
        if (withSetUp) w->frame();   // every Start: the level's set-up
        state.PauseTiming();
        objects = w->scene().objectCount();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadGameplayScene)->ArgName("with_setup")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The baseline: the bare level run of the level-run test scene (the
// controller's watch, the countdown and its text, one guidance arrow), the
// least a frame of any level does. Its world lives beside the level's, turn
// about in the same loop; the process has one game-state record, so each
// world's is swapped in for its own frames.
class BareLevelRun {
public:
    BareLevelRun() {
        w_.game().i_CurrentLevel = 8;
        w_.load("tests/scenes/levelrun/level_run.json");
        w_.make("1");   // level 8's arrow, pointing at its level group
        if (SceneObject* truck = w_.find("Model_Truck"))
            if (auto* arrow = truck->GetComponent<ArrowHandler>()) arrow->SetEnabled(true);
        w_.frame();
        w_.game().f_Munites = 500;
        w_.frame(10);
        std::swap(state_, GameManager::Instance());
    }
    BareLevelRun(const BareLevelRun&) = delete;
    BareLevelRun& operator=(const BareLevelRun&) = delete;

    // Its state goes in before and out after, outside the timed frame.
    void SwapIn() { std::swap(state_, GameManager::Instance()); }
    void Frame() { w_.frame(); }

private:
    TestWorld w_;
    GameManager state_;
};

constexpr float kRiddenSeconds = 60.0f;
constexpr int kRiddenFrames = 3600;   // at the test world's 60 frames a second
constexpr float kMostInOneFrame = 5.0f;   // metres: 300 m/s

// One level ridden for a minute of game time, every frame measured, with the
// bare level-run frame timed after each one.
void BM_GameplayLevelMinute(benchmark::State& state) {
    BareLevelRun bare;
    TestWorld w;
    // As the game runs: no trace kept for a test to read back.
    w.engine().trace().SetKeepInMemory(false);
    HudInput hud;
    if (!bench::StartBenchLevel(state, w, hud)) return;
    bench::StayInPlayRider rider(hud);
    std::vector<double> frameSeconds;
    frameSeconds.reserve(kRiddenFrames);
    std::size_t allocs = 0, lateAllocs = 0, allocatingFrames = 0;
    int lastAllocatingFrame = -1, endedAtFrame = -1, playedFrames = 0;
    double playedSeconds = 0;
    float ridden = 0;
    const SceneObject* vehicle = w.scene().FindWithTag("myCar");
    Vec3 at = vehicle ? vehicle->transform().position() : Vec3(0);
    {
        bench::Paired paired(state);
        for (auto _ : state) {
            const int frame = static_cast<int>(frameSeconds.size());
            rider.Steer(w, w.frameTime());
            std::size_t made = 0;
            std::chrono::steady_clock::time_point t0, t1;
            paired.Measure([&] {
                test::CountAllocations count;
                t0 = std::chrono::steady_clock::now();
                w.frame();
                t1 = std::chrono::steady_clock::now();
                made = count.count();
            });
            frameSeconds.push_back(std::chrono::duration<double>(t1 - t0).count());
            bare.SwapIn();
            paired.Baseline([&] { bare.Frame(); });
            bare.SwapIn();
            allocs += made;
            if (frame >= kRiddenFrames / 2) lateAllocs += made;
            if (made > 0) {
                ++allocatingFrames;
                lastAllocatingFrame = frame;
            }
            if ((vehicle = w.scene().FindWithTag("myCar"))) {
                const Vec3 now = vehicle->transform().position();
                const float step = glm::length(Vec2(now.x - at.x, now.z - at.z));
                if (step < kMostInOneFrame) ridden += step;   // else put there, or another vehicle
                at = now;
            }
            // Only the last stretch counts: a flag may be up for a frame and
            // go down again (a parking spot crossed at the wrong heading).
            if (bench::StillPlaying(w)) {
                endedAtFrame = -1;
                playedSeconds += frameSeconds.back();
                ++playedFrames;
            } else if (endedAtFrame < 0) {
                endedAtFrame = frame;
            }
        }
    }
    const double frames = static_cast<double>(frameSeconds.size());
    std::sort(frameSeconds.begin(), frameSeconds.end());
    state.counters["p99_us"] = frameSeconds[static_cast<std::size_t>(frames * 0.99)] * 1e6;
    state.counters["max_us"] = frameSeconds.back() * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    // In the second half of the minute, when the level has settled in.
    state.counters["late_allocs"] = static_cast<double>(lateAllocs);
    // When the last allocating frame came: early is the level settling in,
    // late is a cost every frame pays now and then.
    state.counters["last_alloc_s"] = (lastAllocatingFrame + 1) * static_cast<double>(w.frameTime());
    state.counters["ridden_m"] = ridden;
    state.counters["back_offs"] = rider.backOffs();
    state.counters["objects"] = static_cast<double>(w.scene().objectCount());
    // A level that stopped while measured was no longer being played from
    // then on: how long it was, and its frames while it was.
    state.counters["still_playing"] = endedAtFrame < 0 ? 1 : 0;
    const double endedAt = endedAtFrame < 0 ? kRiddenSeconds : endedAtFrame * static_cast<double>(w.frameTime());
    state.counters["played_s"] = endedAt;
    state.counters["played_us"] = playedFrames > 0 ? playedSeconds / playedFrames * 1e6 : 0;
    if (const char* what = bench::WhatEnded(w))
        std::fprintf(stderr, "level %d: %s after %.1f s of riding\n", w.game().i_CurrentLevel, what, endedAt);
}
BENCHMARK(BM_GameplayLevelMinute)
    ->ArgName("level")
    ->DenseRange(1, bench::kLevels)
    ->Iterations(kRiddenFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rm
