// Computer riders on one route with the real motorbike and physics: twenty
// of each kind, spread round a closed route of eight points. The baseline is
// the same forty bikes ridden straight on with no rider behaviour, in the
// same run, so the difference is what the riders themselves cost.
#include <benchmark/benchmark.h>

#include "tests/game/riding/route_fixture.h"
#include "tests/support/alloc_counter.h"

namespace rm {
namespace {

constexpr int kRidersPerKind = 20;
constexpr int kRiders = 2 * kRidersPerKind;
constexpr int kLegs = 8;

void BM_RidersOnOneRoute(benchmark::State& state) {
    const bool riders = state.range(0) != 0;
    test::RouteWorld r;
    r.Ring(kLegs, 90.0f);
    for (int i = 0; i < kRiders; ++i) {
        // Five to a leg, two abreast, each aimed at the end of its leg.
        const int leg = i % kLegs;
        const float along = (static_cast<float>(i / kLegs) + 0.5f) / 6.0f;
        const Vec3 from = r.points[leg]->transform().position();
        const Vec3 to = r.points[(leg + 1) % kLegs]->transform().position();
        Vec3 at = glm::mix(from, to, along);
        at.x += i % 2 == 0 ? -2.0f : 2.0f;
        const float yaw = r.points[leg]->transform().eulerAngles().y;
        const std::string name = "Rider" + std::to_string(i);
        if (!riders) {
            SceneObject& b = r.Bike(name, at);
            b.transform().SetEulerAngles({0, yaw, 0});
            test::RideWorld::Ride(b).forwardThrottle = 0.9f;
        } else if (i % 2 == 0) {
            r.Rider<bikeAI1>(name, at, yaw).index = (leg + 1) % kLegs;
        } else {
            r.Rider<bikeAIv2>(name, at, yaw).index = (leg + 1) % kLegs;
        }
    }
    r.Route(12.0f);
    r.run(5.0f);   // past the starts and the first turns
    std::size_t allocs = 0;
    for (auto _ : state) {
        test::CountAllocations count;
        r.w.frame();
        allocs += count.count();
    }
    // Seconds per rider per frame.
    state.counters["per_rider"] =
        benchmark::Counter(kRiders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_RidersOnOneRoute)->ArgName("riders")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rm
