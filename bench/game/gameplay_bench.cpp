// The real gameplay scene, headless: loading it, and one frame of each of
// levels 1 to 6 once the level is under way, with the player riding and
// every enemy, racer, prop and clock of the level live.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/gameplay_levels.h"
#include "game/levelrun/game_controller.h"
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

void BM_GameplayFrame(benchmark::State& state) {
    const bench::LevelStart& level = bench::kGameplayLevels[static_cast<std::size_t>(state.range(0)) - 1];
    TestWorld w;
    bench::ChooseLevel(w, level);
    HudInput hud;
    if (const std::string problem = bench::StartRiding(w, hud); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::size_t allocs = 0;
    const GameController* controller = FindGamePlayController(w.scene());
    SceneObject* rider = controller ? controller->position.get() : nullptr;
    const Vec3 from = rider ? rider->transform().position() : Vec3(0);
    for (auto _ : state) {
        test::CountAllocations count;
        w.frame();
        allocs += count.count();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    // How far the player rode while measured: the vehicle really was under way.
    if (rider) state.counters["ridden_m"] = glm::length(rider->transform().position() - from);
    // How far the player rode while measured: the vehicle really was under way.
    if (rider) state.counters["ridden_m"] = glm::length(rider->transform().position() - from);
    state.counters["objects"] = static_cast<double>(w.scene().objectCount());
    // A run that ended while measured was no longer a level being played.
    state.counters["still_playing"] = bench::StillPlaying(w) ? 1 : 0;
}
BENCHMARK(BM_GameplayFrame)->ArgName("level")->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rm
