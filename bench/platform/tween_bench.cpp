// What the tweener costs a frame: menus, pickups and gates all tween at once,
// so thousands of running tweens must stay a small slice of the frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/paired.h"
#include "platform/tween/tweener.h"
#include "tests/support/test_world.h"

namespace {

enum class Load { LocalMoveLinear, WorldMoveDefaultEase, RotateLinear, ScaleElastic };

void Request(rm::Tweener& tw, rm::SceneObject& o, Load load) {
    switch (load) {
        case Load::LocalMoveLinear:
            tw.MoveTo(o, {{"y", 2}, {"time", 3}, {"easetype", "linear"}, {"looptype", "pingPong"}, {"islocal", true}});
            break;
        case Load::WorldMoveDefaultEase:
            tw.MoveTo(o, {{"x", 5}, {"y", 2}, {"time", 3}, {"looptype", "pingPong"}});
            break;
        case Load::RotateLinear:
            tw.RotateTo(o, {{"y", 360}, {"time", 3}, {"easetype", "linear"}, {"looptype", "loop"}});
            break;
        case Load::ScaleElastic:
            tw.ScaleTo(o, {{"scale", rm::Vec3(2, 2, 2)}, {"time", 3}, {"easetype", "easeOutElastic"}, {"looptype", "loop"}});
            break;
    }
}

struct Crowd {
    explicit Crowd(int n, Load load) {
        tw.Reserve(static_cast<std::size_t>(n));
        objs.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            objs.push_back(&world.make("Pickup"));
            Request(tw, *objs.back(), load);
        }
        tw.Advance(1.0f / 60);
    }
    rm::TestWorld world;
    rm::Tweener tw;
    std::vector<rm::SceneObject*> objs;
};

void SetPerTween(benchmark::State& state, int n) {
    const double tweens = static_cast<double>(state.iterations()) * n;
    state.SetItemsProcessed(static_cast<std::int64_t>(tweens));
    // An inverted rate is seconds per tween; the report prints it as e.g. "12.5ns".
    state.counters["per_tween"] = benchmark::Counter(tweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TweenAdvance(benchmark::State& state, Load load) {
    const int n = static_cast<int>(state.range(0));
    Crowd c(n, load);
    for (auto _ : state) c.tw.Advance(1.0f / 60);
    benchmark::DoNotOptimize(c.objs.front()->transform().localPosition());
    SetPerTween(state, n);
}
BENCHMARK_CAPTURE(BM_TweenAdvance, local_move_linear, Load::LocalMoveLinear)->Arg(1000)->Arg(10000);
BENCHMARK_CAPTURE(BM_TweenAdvance, world_move_ease_out_expo, Load::WorldMoveDefaultEase)->Arg(10000);
BENCHMARK_CAPTURE(BM_TweenAdvance, rotate_linear, Load::RotateLinear)->Arg(10000);
BENCHMARK_CAPTURE(BM_TweenAdvance, scale_elastic, Load::ScaleElastic)->Arg(10000);

// Linear local moves, ping-pong, against a plain loop over an array doing the
// same sums and writes for the same number of objects, in the same loop.
void BM_TweenVsPlainLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Crowd c(n, Load::LocalMoveLinear);
    struct Move {
        rm::Transform* t;
        rm::Vec3 from, to;
        float elapsed;
    };
    rm::TestWorld other;
    std::vector<Move> moves;
    moves.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) moves.push_back({&other.make("Pickup").transform(), {0, 0, 0}, {0, 2, 0}, 0});
    constexpr float kDt = 1.0f / 60, kTime = 3;
    rm::bench::Paired paired(state, n);
    for (auto _ : state) {
        paired.Measure([&] { c.tw.Advance(kDt); });
        paired.Baseline([&] {
            for (Move& m : moves) {
                m.elapsed = std::fmod(m.elapsed + kDt, 2 * kTime);
                const float f = m.elapsed < kTime ? m.elapsed / kTime : 2 - m.elapsed / kTime;
                m.t->SetLocalPosition(m.from + (m.to - m.from) * f);
            }
        });
    }
    benchmark::DoNotOptimize(moves.front().t->localPosition());
}
BENCHMARK(BM_TweenVsPlainLoop)->Arg(1000)->Arg(10000)->UseManualTime();

// A behaviour that re-asks for its tween every frame: each request is parsed
// and found identical to the running one.
void BM_TweenIdenticalRequest(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Crowd c(n, Load::WorldMoveDefaultEase);
    for (auto _ : state)
        for (rm::SceneObject* o : c.objs) Request(c.tw, *o, Load::WorldMoveDefaultEase);
    SetPerTween(state, n);
}
BENCHMARK(BM_TweenIdenticalRequest)->Arg(10000);

}  // namespace
