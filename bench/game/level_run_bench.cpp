// Steady play of a level run: the controller's watch, the countdown and its
// text, and a guidance arrow looking both its objects up by name, every frame.
#include <benchmark/benchmark.h>

#include "game/objectives/arrow_handler.h"
#include "game/objectives/level_clock.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

void BM_LevelRunSteadyFrame(benchmark::State& state) {
    TestWorld w;
    w.game().i_CurrentLevel = 8;
    w.load("tests/scenes/levelrun/level_run.json");
    w.make("1");  // level 8's arrow, pointing at its level group
    SceneObject* truck = w.find("Model_Truck");
    truck->GetComponent<ArrowHandler>()->SetEnabled(true);
    w.frame();
    w.game().f_Munites = 500;  // a clock that never runs out here
    w.frame(10);
    std::size_t allocs = 0;
    for (auto _ : state) {
        test::CountAllocations count;
        w.frame();
        allocs += count.count();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_LevelRunSteadyFrame);

void BM_CountdownText(benchmark::State& state) {
    char buf[64];
    float h = 100;
    for (auto _ : state) {
        h = h <= 0 ? 100 : h - 1.7f;
        benchmark::DoNotOptimize(FormatCountdown(buf, sizeof buf, 1, 59, h));
    }
}
BENCHMARK(BM_CountdownText);

}  // namespace
}  // namespace rm
