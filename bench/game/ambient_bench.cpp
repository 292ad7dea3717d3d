// Props that move by themselves. A thousand that ask for their tween every
// frame, each finding its object by name and repeating a request the tweener
// must see is the one already running, measured against the same props
// tweened once; and a thousand that swing back and forth by completions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/ambient/every_frame_movers.h"
#include "game/ambient/swing_loops.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

constexpr int kProps = 1000;

// A prop's behaviour that asks for nothing: the frame without the requests.
class StillProp : public Behaviour {};

// One that only finds its object by name, as the movers do before asking.
class LookingProp : public Behaviour {
public:
    explicit LookingProp(const char* name) : name_(name) {}
    void Update() override { benchmark::DoNotOptimize(Find(name_)); }

private:
    const char* name_;
};

enum class Ask { Never, FindOnly, EveryFrame };

struct Props {
    TestWorld w;
    std::vector<std::string> names;
    std::vector<FrameMove> rows;
    explicit Props(Ask ask) {
        names.reserve(kProps);
        rows.reserve(kProps);
        w.engine().tweens().Reserve(kProps);
        w.engine().trace().SetKeepInMemory(false);
        for (int i = 0; i < kProps; ++i) {
            names.push_back("Car_" + std::to_string(i));
            rows.push_back({0, names.back(), 200.0f + i, 25, "loop"});
            SceneObject& car = w.make(names.back());
            SceneObject& driver = w.make("Traffic");
            switch (ask) {
                case Ask::Never: driver.AddComponent<StillProp>(); break;
                case Ask::FindOnly: driver.AddComponent<LookingProp>(names.back().c_str()); break;
                case Ask::EveryFrame: driver.AddComponent<EveryFrameMover>(std::span(&rows.back(), 1)); break;
            }
            if (ask != Ask::EveryFrame)
                w.engine().tweens().MoveTo(car, {{"z", rows.back().z}, {"time", 25}, {"easetype", "linear"},
                                                 {"looptype", "loop"}, {"islocal", true}});
        }
        w.frame(10);
    }
};

void Report(benchmark::State& state, std::size_t allocs) {
    const double props = static_cast<double>(state.iterations()) * kProps;
    state.counters["per_prop"] = benchmark::Counter(props, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}

void MeasureFrames(benchmark::State& state, TestWorld& w) {
    std::size_t allocs = 0;
    for (auto _ : state) {
        test::CountAllocations count;
        w.frame();
        allocs += count.count();
    }
    Report(state, allocs);
}

void SteadyFrames(benchmark::State& state, Ask ask) {
    Props p(ask);
    MeasureFrames(state, p.w);
    if (ask == Ask::EveryFrame && p.w.engine().tweens().activeCount() != kProps)
        state.SkipWithError("not one tween a prop");
}

// The whole frame: a thousand behaviours, their requests and their tweens.
void BM_PropsAskingEveryFrame(benchmark::State& state) { SteadyFrames(state, Ask::EveryFrame); }
BENCHMARK(BM_PropsAskingEveryFrame);

// The baselines: the same thousand tweens asked for once, and asked for once
// by behaviours that still find their object by name every frame.
void BM_PropsTweenedOnce(benchmark::State& state) { SteadyFrames(state, Ask::Never); }
BENCHMARK(BM_PropsTweenedOnce);
void BM_PropsTweenedOnceFindingByName(benchmark::State& state) { SteadyFrames(state, Ask::FindOnly); }
BENCHMARK(BM_PropsTweenedOnceFindingByName);

// The game's own every-frame movers, 250 of each, sharing their four objects.
void BM_EveryFrameMoverTypes(benchmark::State& state) {
    TestWorld w;
    w.engine().trace().SetKeepInMemory(false);
    for (const char* name : {"Model_Truck", "Car_7", "Car_6", "arrow1"}) w.make(name);
    for (int i = 0; i < kProps / 4; ++i) {
        w.make("Traffic").AddComponent<CYCLEMOVE>();
        w.make("Traffic").AddComponent<carmove2>();
        w.make("Traffic").AddComponent<carsmove1>();
        w.make("Guide").AddComponent<move>();
    }
    w.frame(10);
    MeasureFrames(state, w);
}
BENCHMARK(BM_EveryFrameMoverTypes);

// Props that swing back and forth by completions, 250 of each kind: every leg
// that ends starts the next tween, several hundred a second between them.
void BM_SwingLoopTypes(benchmark::State& state) {
    TestWorld w;
    w.engine().trace().SetKeepInMemory(false);
    // A leg's next tween joins before the finished one leaves.
    w.engine().tweens().Reserve(2 * kProps);
    for (int i = 0; i < kProps / 4; ++i) {
        w.make("Hook").AddComponent<loopro>();
        w.make("Seat").AddComponent<looproat>();
        w.make("Shell").AddComponent<jack>();
        w.make("Shell").AddComponent<jack1>();
    }
    // Long enough for every kind to have run its legs a few times.
    w.frame(600);
    MeasureFrames(state, w);
}
BENCHMARK(BM_SwingLoopTypes);

}  // namespace
}  // namespace rm
