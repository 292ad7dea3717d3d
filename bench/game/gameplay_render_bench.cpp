// A drawn frame of each of levels 1 to 6 at 1280 x 720 from the ride camera,
// shadows on, on the offscreen context, with its draw calls. "submit" is the
// renderer's own work on the CPU (walking the scene, batching, issuing the
// calls); the frame's real time adds the driver drawing it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/game/gameplay_world.h"
#include "bench/offscreen_gl.h"
#include "platform/render/gl_api.h"
#include "platform/render/renderer.h"

namespace rm {
namespace {

using bench::kHeight;
using bench::kWidth;

void BM_GameplayLevelDrawn(benchmark::State& state) {
    bench::OffscreenGl& gl = bench::OffscreenGl::Get();
    if (!gl.renderer) {
        state.SkipWithError(("no OpenGL context: " + gl.error).c_str());
        return;
    }
    TestWorld w;
    if (!bench::StartLevel(w, static_cast<int>(state.range(0)))) {
        state.SkipWithError("cannot load the gameplay scene");
        return;
    }
    RenderStats stats;
    for (int i = 0; i < 3; ++i) stats = gl.renderer->Render(&w.scene(), {kWidth, kHeight});
    unsigned char pixel[4];
    double submit = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        stats = gl.renderer->Render(&w.scene(), {kWidth, kHeight});
        submit += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Reading a pixel waits until the frame is really drawn.
        gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["submit_ms"] = submit * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameplayLevelDrawn)->ArgName("level")->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rm
