// The drawn frame of each level as a phone-class GPU would see it: Mesa's
// software driver on one raster thread, 1280 x 720, at the low and the high
// preset, timed turn about with a clear-and-swap of the same window (the
// floor no frame goes under). The frame is the renderer's draw, the swap, and
// a pixel read that waits until the frame is really drawn; the world moves on
// between frames, outside the timing.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "bench/game/gameplay_levels.h"
#include "bench/game/gameplay_rider.h"
#include "bench/offscreen_gl.h"
#include "bench/support/paired.h"
#include "platform/render/gl_api.h"
#include "platform/render/quality.h"
#include "platform/render/renderer.h"

namespace rm {
namespace {

using bench::kHeight;
using bench::kWidth;

// One renderer per preset on the shared context, made on first use.
Renderer* PresetRenderer(Quality q, std::string& error) {
    static std::array<std::unique_ptr<Renderer>, 2> made;
    auto& r = made[q == Quality::Low ? 0 : 1];
    if (!r) {
        bench::OffscreenGl& gl = bench::OffscreenGl::Get();
        const auto* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
        r = Renderer::CreateWithPreset(gl.window->gles(), error, q, PresetFor(q, name ? name : ""));
    }
    return r.get();
}

void BM_LevelFrameVsClear(benchmark::State& state) {
    bench::OffscreenGl& gl = bench::OffscreenGl::Get();
    if (!gl.renderer) {
        state.SkipWithError(("no OpenGL context: " + gl.error).c_str());
        return;
    }
    gl.window->MakeCurrent();   // another benchmark may have drawn on a context of its own
    const Quality q = state.range(1) == 0 ? Quality::Low : Quality::High;
    std::string error;
    Renderer* renderer = PresetRenderer(q, error);
    if (!renderer) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    renderer->settings().shadows = true;
    TestWorld w;
    w.engine().screen().width = kWidth;
    w.engine().screen().height = kHeight;
    HudInput hud;
    if (!bench::StartBenchLevel(state, w, hud)) return;
    bench::StayInPlayRider rider(hud);
    for (int i = 0; i < 3; ++i) renderer->Render(w.engine().scene(), {kWidth, kHeight});   // warm up
    unsigned char pixel[4];
    RenderStats stats;
    {
        bench::Paired paired(state);
        for (auto _ : state) {
            rider.Steer(w, w.frameTime());
            w.frame();
            paired.Measure([&] {
                stats = renderer->Render(w.engine().scene(), {kWidth, kHeight});
                gl.window->Swap();
                gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            });
            paired.Baseline([&] {
                gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
                gl::Viewport(0, 0, kWidth, kHeight);
                gl::ClearColor(0, 0, 0, 1);
                gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                gl.window->Swap();
                gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            });
        }
    }
    const double ns = state.counters["ns_per_item"].value;
    state.counters["fps"] = ns > 0 ? 1e9 / ns : 0.0;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["still_playing"] = bench::StillPlaying(w) ? 1 : 0;
}
BENCHMARK(BM_LevelFrameVsClear)
    ->ArgNames({"level", "high"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, bench::kLevels, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
}  // namespace rm
