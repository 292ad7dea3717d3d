// A heavy frame at 1280 x 720 on the offscreen context: 2,000 primitives of
// mixed shapes under the sun with shadows, and a HUD of 50 items (pictures,
// bars and text), drawn by a world camera and a HUD camera.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/offscreen_gl.h"
#include "platform/hud/hud_items.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

using bench::kHeight;
using bench::kWidth;
using Gl = bench::OffscreenGl;

// Fills an empty world with the same scene for the same two counts, since every position, shape
// and colour comes from the loop index. Nothing is random, so runs with and without shadows draw
// the same content.
void BuildHeavyScene(TestWorld& w, int primitives, int hudItems) {
    SceneObject& cam = w.make("MainCamera");
    cam.transform().SetLocalPosition({0, 14, -30});
    cam.transform().SetLocalEulerAngles({22, 0, 0});
    cam.AddComponent<Camera>()->farClip = 400;
    auto* ground = w.make("Ground").AddComponent<MeshRenderer>();
    ground->mesh = "plane";
    ground->gameObject().transform().SetLocalScale({20, 1, 20});
    ground->material().texture = "grass";
    ground->material().textureScale = {20, 20};
    const char* shapes[] = {"box", "box", "sphere", "cylinder", "capsule", "ramp"};
    const char* pictures[] = {"", "brick", "concrete", "checker"};
    for (int i = 0; i < primitives; ++i) {
        SceneObject& o = w.make("Prop" + std::to_string(i));
        // Rows of 50 props, 1.6 apart: x runs from -40 to 38.4, and 2,000 props make 40 rows with
        // the last at z = 62.4.
        o.transform().SetLocalPosition({static_cast<float>(i % 50) * 1.6f - 40, 0.5f, static_cast<float>(i / 50) * 1.6f});
        o.transform().SetLocalEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        auto* mr = o.AddComponent<MeshRenderer>();
        // Box is listed twice, so about a third of the props are boxes. Shape and picture together
        // repeat every 12 props, which mixes them through the grid instead of leaving each kind in
        // one block.
        mr->mesh = shapes[i % 6];
        // Seven reds from 0.4 to 0.88 and five blues from 0.9 down to 0.5 give 35 tints; with the
        // 12 shape and picture pairs, a full combination returns only after 420 props.
        mr->material().color = {0.4f + (i % 7) * 0.08f, 0.5f, 0.9f - (i % 5) * 0.1f, 1};
        mr->material().texture = pictures[i % 4];
    }
    SceneObject& hud = w.make("HUD");
    hud.AddComponent<Canvas>();
    SceneObject& hc = w.make("HudCamera", &hud);
    hc.transform().SetLocalPosition({0, 0, -10});
    auto* c = hc.AddComponent<Camera>();
    c->orthographic = true;
    c->depth = 1;
    // The HUD is laid over the world picture, so this camera must leave the colours already there.
    c->clearColor = false;
    for (int i = 0; i < hudItems; ++i) {
        SceneObject& o = w.make("Item" + std::to_string(i), &hud);
        // Ten items a row; 50 items fill five rows, x from -7.6 to 7.7 and y from -3.5 to 2.9.
        o.transform().SetLocalPosition({static_cast<float>(i % 10) * 1.7f - 7.6f, static_cast<float>(i / 10) * 1.6f - 3.5f, 0});
        // With 50 items this makes 17 pictures, 17 bars and 16 texts.
        switch (i % 3) {
            case 0: {
                auto* img = o.AddComponent<Image>();
                img->texture = "rounded";
                img->color = {0, 0, 0, 0.5f};
                break;
            }
            case 1: {
                auto* bar = o.AddComponent<ClippedSprite>();
                bar->size = {1.4f, 0.3f};
                bar->SetClipRect(0, 0, 0.6f, 1);
                break;
            }
            default: {
                auto* t = o.AddComponent<TextMesh>();
                // The index ends the string, so no two labels share the same text.
                t->text = "1:25:" + std::to_string(i);
                t->size = 0.4f;
                break;
            }
        }
    }
}

// Times drawing alone: the engine's frame runs once before the loop, so every iteration draws the
// same unmoving scene. The argument turns shadows off or on.
void BM_RenderHeavyFrame(benchmark::State& state) {
    Gl& gl = Gl::Get();
    // The shared context is made once, so a failed window or renderer stays failed for the run and
    // each drawing benchmark skips with the stored reason.
    if (!gl.renderer) {
        state.SkipWithError(("no OpenGL context: " + gl.error).c_str());
        return;
    }
    // The renderer outlives this benchmark and keeps its settings, so each benchmark sets shadows
    // itself and does not rely on what the last one left.
    gl.renderer->settings().shadows = state.range(0) != 0;
    TestWorld w;
    BuildHeavyScene(w, 2000, 50);
    w.frame();
    RenderStats stats;
    // Three untimed draws keep first-use work out of both the timings and the allocation count.
    for (int i = 0; i < 3; ++i) stats = gl.renderer->Render(&w.scene(), {kWidth, kHeight});   // warm up
    std::size_t allocations = 0;
    unsigned char pixel[4];
    for (auto _ : state) {
        test::CountAllocations count;
        stats = gl.renderer->Render(&w.scene(), {kWidth, kHeight});
        // The count is taken before the pixel read, so it covers Render alone, while the timing
        // covers both.
        allocations += count.count();
        // Reading a pixel waits until the frame is really drawn.
        gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    // These come from the last draw only, which stands for the others because the scene does not
    // change.
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["hud_items"] = stats.hudItems;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// Wall time is used because a thread waiting for the drawing to finish may use little CPU time,
// which would make frames look cheaper than they are.
BENCHMARK(BM_RenderHeavyFrame)->ArgName("shadows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with the engine's frame first, as the window runs it.
void BM_EngineFrameAndDraw(benchmark::State& state) {
    Gl& gl = Gl::Get();
    if (!gl.renderer) {
        state.SkipWithError(("no OpenGL context: " + gl.error).c_str());
        return;
    }
    gl.renderer->settings().shadows = true;
    TestWorld w;
    BuildHeavyScene(w, 2000, 50);
    // Runs the first engine frame untimed, so that starting 2,000 props is not charged to the
    // loop.
    w.frame();
    unsigned char pixel[4];
    for (auto _ : state) {
        // The engine goes first so that Render draws the state this frame produced; the reported
        // fps therefore covers update, draw and the wait for the pixel.
        w.frame();
        gl.renderer->Render(&w.scene(), {kWidth, kHeight});
        gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrameAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The demo street: a level-sized scene of about 400 meshes and a full HUD.
void BM_RenderDemoStreet(benchmark::State& state) {
    Gl& gl = Gl::Get();
    if (!gl.renderer) {
        state.SkipWithError(("no OpenGL context: " + gl.error).c_str());
        return;
    }
    gl.renderer->settings().shadows = state.range(0) != 0;
    TestWorld w;
    // A failed load skips the benchmark, so that an empty or partial scene is never reported as a
    // fast one.
    if (!w.load("tests/scenes/render/demo.json", 0)) {
        state.SkipWithError("cannot load the demo street");
        return;
    }
    w.frame();
    RenderStats stats;
    unsigned char pixel[4];
    for (auto _ : state) {
        stats = gl.renderer->Render(&w.scene(), {kWidth, kHeight});
        gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    // Iterations divided by wall time, so the wait in ReadPixels counts against the rate.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderDemoStreet)->ArgName("shadows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rm
