// The shipped gameplay scene, headless: loading it whole, and a frame of each
// of levels 1 to 6 with everything live (the level's behaviours, physics, the
// clock, the HUD) once the start shot is over and the ride has begun.
#include <benchmark/benchmark.h>

#include "bench/game/gameplay_world.h"
#include "tests/support/alloc_counter.h"

namespace rm {
namespace {

void BM_GameplaySceneLoad(benchmark::State& state) {
    for (auto _ : state) {
        TestWorld w;
        if (!w.load(bench::kGameplayScene)) {
            state.SkipWithError("cannot load the gameplay scene");
            return;
        }
        benchmark::DoNotOptimize(w.scene().roots().size());
    }
}
BENCHMARK(BM_GameplaySceneLoad)->Unit(benchmark::kMillisecond);

void BM_GameplayLevelFrame(benchmark::State& state) {
    TestWorld w;
    if (!bench::StartLevel(w, static_cast<int>(state.range(0)))) {
        state.SkipWithError("cannot load the gameplay scene");
        return;
    }
    std::size_t allocs = 0;
    for (auto _ : state) {
        test::CountAllocations count;
        w.frame();
        allocs += count.count();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_GameplayLevelFrame)->ArgName("level")->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rm
