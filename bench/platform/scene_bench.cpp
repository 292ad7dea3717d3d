// Find by name, per-frame behaviour dispatch and the scheduler, on a headless engine.
#include <benchmark/benchmark.h>

#include <random>
#include <string_view>
#include <unordered_map>

#include "bench/support/paired.h"
#include "platform/scene/scene.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

// A behaviour with a little per-frame work, as a mover would have.
class Spinner : public Behaviour {
public:
    float angle = 0;
    int pings = 0;
    void Update() override { angle += 1.0f; }
    void ping() { ++pings; }
    static void Describe(TypeInfo<Spinner>& t) { t.op("ping", &Spinner::ping); }
};

void RegisterSpinner() {
    static bool done = [] {
        TypeRegistry::Global().Register<Spinner>("BenchSpinner");
        return true;
    }();
    (void)done;
}

void BM_FindByNameAmong10000(benchmark::State& state) {
    TestWorld w;
    for (int i = 0; i < 10000; ++i) w.make("Object" + std::to_string(i));
    const std::string names[] = {"Object0", "Object5000", "Object9999", "Missing"};
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.scene().Find(names[k & 3]));
        ++k;
    }
}
BENCHMARK(BM_FindByNameAmong10000);

// Find over names drawn uniformly from all 10,000, against a plain hash map
// from name to object with the same active check, on other draws of the same
// keys in the same loop.
void BM_FindUniformAmong10000(benchmark::State& state) {
    constexpr int kObjects = 10000;
    constexpr std::size_t kBatch = 256;
    TestWorld w;
    std::unordered_map<std::string, SceneObject*, StringHash, std::equal_to<>> map;
    std::vector<std::string> names;
    for (int i = 0; i < kObjects; ++i) {
        names.push_back("Object" + std::to_string(i));
        map.emplace(names.back(), &w.make(names.back()));
    }
    std::mt19937 draw(7);
    std::uniform_int_distribution<int> pick(0, kObjects - 1);
    std::vector<std::string_view> keys(1 << 15);
    for (auto& k : keys) k = names[static_cast<std::size_t>(pick(draw))];

    const Scene& scene = w.scene();
    auto ours = [&](std::size_t from) {
        for (std::size_t i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(scene.Find(keys[from + i]));
    };
    auto plain = [&](std::size_t from) {
        for (std::size_t i = 0; i < kBatch; ++i) {
            auto it = map.find(keys[from + i]);
            SceneObject* o = it != map.end() && it->second->activeInHierarchy() && !it->second->destroying() ? it->second
                                                                                                              : nullptr;
            benchmark::DoNotOptimize(o);
        }
    };
    bench::Paired paired(state, kBatch);
    std::size_t at = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        const std::size_t a = at, b = (at + keys.size() / 2) % keys.size();
        if (oursFirst) {
            paired.Measure([&] { ours(a); });
            paired.Baseline([&] { plain(b); });
        } else {
            paired.Baseline([&] { plain(a); });
            paired.Measure([&] { ours(b); });
        }
        oursFirst = !oursFirst;
        at = (at + kBatch) % keys.size();
    }
}
BENCHMARK(BM_FindUniformAmong10000)->UseManualTime();

// Update dispatch over N behaviours, against a plain loop calling the same
// Update on an array of them, in the same loop.
void BM_UpdateDispatch(benchmark::State& state) {
    RegisterSpinner();
    const int n = static_cast<int>(state.range(0));
    TestWorld w;
    std::vector<Behaviour*> plain;
    for (int i = 0; i < n; ++i) plain.push_back(w.make("Prop" + std::to_string(i)).AddComponent<Spinner>());
    w.frame();  // starts
    std::size_t allocs = 0;
    bench::Paired paired(state, n);
    for (auto _ : state) {
        paired.Measure([&] {
            test::CountAllocations count;
            w.scene().RunUpdates();
            allocs += count.count();
        });
        paired.Baseline([&] {
            for (Behaviour* b : plain) b->Update();
        });
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_UpdateDispatch)->Arg(1000)->Arg(10000)->UseManualTime();

// A whole headless frame of a scene with 1,000 behaviours and a steady stream
// of delayed calls: what steady play costs and allocates.
void BM_SteadyFrameWithDelayedCalls(benchmark::State& state) {
    RegisterSpinner();
    TestWorld w;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i) spinners.push_back(w.make("Prop" + std::to_string(i)).AddComponent<Spinner>());
    w.engine().scheduler().Reserve(2048);
    w.frame();
    for (auto* s : spinners) s->Invoke("ping", 0.5f);
    w.seconds(1.0f);  // warm up: storage has grown to its size
    std::size_t allocs = 0, i = 0;
    for (auto _ : state) {
        spinners[i++ % spinners.size()]->Invoke("ping", 0.25f);
        test::CountAllocations count;
        w.frame();
        allocs += count.count();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_SteadyFrameWithDelayedCalls);

void BM_SendMessageByName(benchmark::State& state) {
    RegisterSpinner();
    TestWorld w;
    SceneObject& o = w.make("GamePlay");
    o.AddComponent<Spinner>();
    for (auto _ : state) benchmark::DoNotOptimize(o.SendMessage("ping"));
}
BENCHMARK(BM_SendMessageByName);

}  // namespace
}  // namespace rm
