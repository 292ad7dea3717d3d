// A drawn frame of each of the twelve levels at 1280 x 720 on the offscreen
// context, as the window draws it while the player rides: its draw calls,
// and the time the renderer spends of its own apart from the time spent
// inside the OpenGL driver. Every GL entry point is wrapped in a stopwatch
// for the measured frames, so the driver's share is what the calls took.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <string>

#include "bench/game/gameplay_levels.h"
#include "bench/game/gameplay_rider.h"
#include "bench/offscreen_gl.h"
#include "platform/render/gl_api.h"
#include "platform/render/renderer.h"
#include "tests/support/alloc_counter.h"

namespace rm {
namespace {

using bench::kHeight;
using bench::kWidth;

std::uint64_t NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(t.tv_nsec);
}

// Time spent inside GL calls while the stopwatch is in.
struct DriverTime {
    std::uint64_t ns = 0;
    std::uint64_t calls = 0;
    std::size_t allocations = 0;   // made by the driver inside its calls
};
DriverTime driver;

template <class F>
struct Timed;
template <class R, class... A>
struct Timed<R (*)(A...)> {
    template <R (**Real)(A...)>
    static R APIENTRY Call(A... a) {
        struct Watch {
            std::size_t allocations = test::AllocationCount();
            std::uint64_t start = NowNs();
            ~Watch() {
                driver.ns += NowNs() - start;
                ++driver.calls;
                driver.allocations += test::AllocationCount() - allocations;
            }
        } watch;
        return (*Real)(a...);
    }
};

#define RM_GL_REAL(type, name) type real##name = nullptr;
RM_GL_FUNCTIONS(RM_GL_REAL)
#undef RM_GL_REAL

// Puts the stopwatch between the renderer and the driver for its lifetime.
class DriverStopwatch {
public:
    DriverStopwatch() {
#define RM_GL_WRAP(type, name)   \
    real##name = gl::name;       \
    gl::name = &Timed<type>::template Call<&real##name>;
        RM_GL_FUNCTIONS(RM_GL_WRAP)
#undef RM_GL_WRAP
    }
    ~DriverStopwatch() {
#define RM_GL_UNWRAP(type, name) gl::name = real##name;
        RM_GL_FUNCTIONS(RM_GL_UNWRAP)
#undef RM_GL_UNWRAP
    }
    DriverStopwatch(const DriverStopwatch&) = delete;
    DriverStopwatch& operator=(const DriverStopwatch&) = delete;
};

void BM_GameplayDrawnFrame(benchmark::State& state) {
    bench::OffscreenGl& gl = bench::OffscreenGl::Get();
    if (!gl.renderer) {
        state.SkipWithError(("no OpenGL context: " + gl.error).c_str());
        return;
    }
    gl.window->MakeCurrent();   // another benchmark may have drawn on a context of its own
    gl.renderer->settings().shadows = true;
    TestWorld w;
    w.engine().screen().width = kWidth;
    w.engine().screen().height = kHeight;
    HudInput hud;
    if (!bench::StartBenchLevel(state, w, hud)) return;
    bench::StayInPlayRider rider(hud);
    RenderStats stats;
    for (int i = 0; i < 3; ++i) stats = gl.renderer->Render(w.engine().scene(), {kWidth, kHeight});   // warm up

    std::uint64_t renderNs = 0, driverNs = 0, glCalls = 0;
    std::size_t allocations = 0, driverAllocations = 0;
    unsigned char pixel[4];
    {
        DriverStopwatch stopwatch;
        for (auto _ : state) {
            rider.Steer(w, w.frameTime());
            w.frame();   // the world moves on between frames, as in the window
            const DriverTime before = driver;
            test::CountAllocations count;
            const std::uint64_t start = NowNs();
            stats = gl.renderer->Render(w.engine().scene(), {kWidth, kHeight});
            const std::uint64_t drawn = NowNs();
            allocations += count.count();
            driverAllocations += driver.allocations - before.allocations;
            renderNs += drawn - start;
            driverNs += driver.ns - before.ns;
            glCalls += driver.calls - before.calls;
            // Reading a pixel waits until the frame is really drawn.
            realReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            state.SetIterationTime(static_cast<double>(NowNs() - start) * 1e-9);
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["culled"] = stats.culled;
    state.counters["gl_calls"] = static_cast<double>(glCalls) / n;
    state.counters["render_call_ms"] = static_cast<double>(renderNs) * 1e-6 / n;
    state.counters["driver_ms"] = static_cast<double>(driverNs) * 1e-6 / n;
    state.counters["renderer_own_ms"] = static_cast<double>(renderNs - driverNs) * 1e-6 / n;
    // The renderer's own, apart from the driver's (which the counter sees at malloc).
    state.counters["allocs_per_frame"] = static_cast<double>(allocations - driverAllocations) / n;
    state.counters["driver_allocs_per_frame"] = static_cast<double>(driverAllocations) / n;
    state.counters["still_playing"] = bench::StillPlaying(w) ? 1 : 0;
}
BENCHMARK(BM_GameplayDrawnFrame)->ArgName("level")->DenseRange(1, bench::kLevels)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

}  // namespace
}  // namespace rm
