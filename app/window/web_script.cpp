#include "app/window/web_script.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>
#include <emscripten.h>

#include "app/runner.h"
#include "platform/engine/engine.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_window.h"
#include "platform/render/notice_drawing.h"
#include "platform/render/quality.h"
#include "platform/render/renderer.h"
#include "platform/render/web_page.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/settings/store_flush.h"

namespace rm {

namespace {

// Wall time a browser frame gives the script before it draws: a 60 Hz frame
// is 16.7 ms, and the drawing and the browser need the rest.
constexpr double kSliceMs = 12.0;
// Timed drawing reports the mean of the last this many drawn frames: the
// end of the ride, past the level's start shots.
constexpr std::size_t kRecentFrames = 120;

struct ScriptPage {
    Engine* engine = nullptr;
    std::unique_ptr<Runner> runner;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Renderer> renderer;
    // Drawn frames by the scene they showed, and the time spent running and drawing.
    std::vector<long long> drawnInScene;
    std::vector<double> drawMsInScene;
    // With timed drawing, a clear and a wait of the same canvas before each
    // frame: the floor no drawn frame of this page goes under.
    double clearMs = 0;
    std::array<double, kRecentFrames> recentMs{};
    std::size_t recentCount = 0;
    long long drawn = 0;
    // For timing a drawn frame against the desktop's: one script frame to a
    // browser frame, the preset held as it starts, and each frame waited for
    // until it is really drawn.
    bool timed = false;
    double runMs = 0;
    double drawMs = 0;
    bool ended = false;
};

ScriptPage& ThePage() {
    static ScriptPage page;
    return page;
}

// Only the picture: the script's frames already ran. Nothing here steps the
// game, and whatever the player does on the canvas is dropped unread, so it
// never reaches the script's run.
void Draw(ScriptPage& page) {
    Engine& engine = *page.engine;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const glm::ivec2 size = page.window->drawableSize();
    Scene* scene = engine.scene();
    RenderStats stats = page.renderer->Render(scene, size);
    DrawNotice(*page.renderer, size, engine.notice(), stats);
    page.window->Swap();
    if (page.timed) {
        unsigned char pixel[4];
        gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    if (page.drawn++ == 0) SayFirstFrameShown();
}

void ClearAndWait(ScriptPage& page) {
    const glm::ivec2 size = page.window->drawableSize();
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, size.x, size.y);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    unsigned char pixel[4];
    gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

void SayEnded(const ScriptPage& page) {
    const int code = page.runner->exitCode();
    const std::size_t recent = std::min(page.recentCount, kRecentFrames);
    double recentMs = 0;
    for (std::size_t i = 0; i < recent; ++i) recentMs += page.recentMs[i];
    if (recent) recentMs /= static_cast<double>(recent);
    std::cout.flush();
    std::cerr.flush();
    // The counts go to the page, not to the console's runner lines.
    EM_ASM({ Module.rmScriptDrawn = []; Module.rmScriptDrawMs = []; }, 0);
    for (std::size_t i = 0; i < page.drawnInScene.size(); ++i)
        EM_ASM({ Module.rmScriptDrawn[$0] = $1; Module.rmScriptDrawMs[$0] = $2; }, static_cast<int>(i),
               static_cast<double>(page.drawnInScene[i]), page.drawMsInScene[i]);
    EM_ASM(
        {
            if (Module.rmScriptEnded)
                Module.rmScriptEnded($0, {frames: $1, drawn: $2, runMs: $3, drawMs: $4, clearMs: $5,
                                          lastDrawnMs: $6});
        },
        code, static_cast<double>(page.runner->framesRun()), static_cast<double>(page.drawn), page.runMs,
        page.drawMs, page.clearMs, recentMs);
}

void ScriptFrame(float) {
    ScriptPage& page = ThePage();
    if (page.ended) return;
    const double began = emscripten_get_now();
    const double sliceMs = page.timed ? 0.0 : kSliceMs;
    const bool ended = page.runner->Resume([began, sliceMs] { return emscripten_get_now() - began < sliceMs; });
    FlushStoreAfterCommit();
    const double ran = emscripten_get_now();
    page.runMs += ran - began;
    if (ended) {
        page.ended = true;
        emscripten_cancel_main_loop();
        SayEnded(page);
        return;
    }
    if (page.renderer) {
        Scene* scene = page.engine->scene();
        double from = ran;
        if (page.timed) {
            ClearAndWait(page);
            from = emscripten_get_now();
            page.clearMs += from - ran;
        }
        Draw(page);
        const double ms = emscripten_get_now() - from;
        page.drawMs += ms;
        page.recentMs[page.recentCount++ % kRecentFrames] = ms;
        const int index = scene ? scene->buildIndex() : -1;
        if (index >= 0 && index < static_cast<int>(page.drawnInScene.size())) {
            ++page.drawnInScene[index];
            page.drawMsInScene[index] += ms;
        }
    }
}

}  // namespace

int RunScriptInPage(Engine& engine, const AppOptions& o) {
    ScriptPage& page = ThePage();
    page.engine = &engine;
    page.runner = std::make_unique<Runner>(engine, o.frameTime, std::cout, std::cerr);
    if (!page.runner->StartFile(o.script)) return page.runner->exitCode();
    page.drawnInScene.assign(engine.scenes().sceneNames().size(), 0);
    page.drawMsInScene.assign(engine.scenes().sceneNames().size(), 0.0);
    page.timed = EM_ASM_INT({ return Module.rmTimeDrawing ? 1 : 0; }) != 0;
    // The canvas shows the script's own screen, whatever the page's size
    // (the page stretches it): the script's HUD is laid out for that screen.
    WindowConfig wc;
    wc.width = engine.screen().width;
    wc.height = engine.screen().height;
    wc.resizable = false;
    wc.vsync = false;
    std::string error;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) page.window = GlWindow::Create(wc, error);
    else error = SDL_GetError();
    if (page.window && page.timed) {
        // As the desktop's drawn-frame benchmark draws: the preset as a
        // software driver takes it, shadows on, the resolution held.
        const Quality q = ParseQuality(o.quality).value_or(Quality::Low);
        QualityPreset preset = PresetFor(q);
        preset.anisotropy = 1.0f;
        page.renderer = Renderer::CreateWithPreset(page.window->gles(), error, q, preset);
        if (page.renderer) page.renderer->settings().shadows = true;
    } else if (page.window) {
        page.renderer = Renderer::Create(page.window->gles(), error, ParseQuality(o.quality));
    }
    if (!page.renderer) {
        // Without WebGL 2 the script still runs; only the picture is missing.
        EM_ASM({ console.log("page: the script runs without drawing: " + UTF8ToString($0)); }, error.c_str());
        page.window.reset();
    }
    RunPageFrames(&ScriptFrame, 0.1f);
}

}  // namespace rm
