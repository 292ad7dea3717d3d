// The name sort over a large group: it runs once, five seconds into a level,
// so it must stay a blip in that frame however many objects the group holds.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "game/objectives/name_sort.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

void BM_NameSort(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::mt19937 gen(7);
    for (auto _ : state) {
        state.PauseTiming();
        TestWorld w;
        SceneObject& group = w.make("Props");
        w.make("RANDOMT");
        for (int i = 0; i < n; ++i) {
            std::string name;
            for (int c = 0; c < 3; ++c) name += static_cast<char>('A' + gen() % 58);
            w.make(name + std::to_string(i), &group);
        }
        auto* sort = group.AddComponent<SortMyWayKuv>();
        sort->fromThis = &group;
        w.frame();
        state.ResumeTiming();
        sort->sorter_alpha();
        sort->sorter_alpha_next2();
        benchmark::DoNotOptimize(group.transform().childCount());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_NameSort)->Arg(250)->Arg(2000)->Arg(16000)->Complexity();

}  // namespace
}  // namespace rm
