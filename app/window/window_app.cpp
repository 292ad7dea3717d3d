#include "app/window/window_app.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include <SDL2/SDL.h>

#include "app/runner.h"
#include "platform/engine/engine.h"
#include "platform/render/audio_output.h"
#include "platform/render/demo_ads.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_browser.h"
#include "platform/render/sdl_input.h"

namespace rm {

namespace {

HeadlessAds::Recorder TraceAds(Engine& e) {
    Trace* t = &e.trace();
    return [t](std::string_view call) { t->Event("ad", {{"call", std::string(call)}}); };
}

int SaveScreenshot(Engine& engine, const AppOptions& o) {
    // No display is needed: the offscreen driver gives a real GL context.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "screenshot: cannot start video: " << SDL_GetError() << "\n";
        return 1;
    }
    WindowConfig wc;
    wc.width = engine.screen().width;
    wc.height = engine.screen().height;
    wc.hidden = true;
    wc.resizable = false;
    wc.vsync = false;
    std::string error;
    auto window = GlWindow::Create(wc, error);
    auto renderer = window ? Renderer::Create(window->gles(), error, ParseQuality(o.quality)) : nullptr;
    if (!renderer) {
        std::cerr << "screenshot: " << error << "\n";
        SDL_Quit();
        return 1;
    }
    if (!renderer->warning().empty()) std::cerr << "render: " << renderer->warning() << "\n";
    // The demo adverts show in screenshots as they would in the window.
    DemoAds* ads = nullptr;
    if (!o.noAds) {
        auto demo = std::make_unique<DemoAds>(TraceAds(engine));
        ads = demo.get();
        engine.SetAds(std::move(demo));
    }
    int code = 0;
    if (!o.script.empty()) {
        Runner runner(engine, o.frameTime, std::cout, std::cerr);
        code = runner.RunFile(o.script);
    } else {
        // A few frames so every behaviour has started and set the scene up.
        const long frames = o.frames.value_or(3);
        for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(o.frameTime);
    }
    const glm::ivec2 size = window->drawableSize();
    RenderStats stats = renderer->Render(engine.scene(), size);
    if (ads) ads->Draw(*renderer, size, stats);
    if (!SavePng(o.screenshot, ReadPixels(size), size, error)) {
        std::cerr << error << "\n";
        code = code ? code : 1;
    } else {
        std::cerr << "screenshot: saved " << o.screenshot << " (" << size.x << "x" << size.y << ", "
                  << stats.drawCalls << " draw calls, " << window->description() << ", "
                  << QualityName(renderer->quality()) << " quality)"
                  << (stats.cameras == 0 ? "; no camera is switched on, so the frame is black" : "") << "\n";
    }
    renderer.reset();
    window.reset();
    // Video stays up until the process ends (see GlWindow), so the GL
    // driver's own allocations are still known at exit.
    return code;
}

}  // namespace

int RunWindowed(Engine& engine, const AppOptions& o) {
    if (!o.screenshot.empty()) return SaveScreenshot(engine, o);
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "ride-missions: cannot start the window: " << SDL_GetError() << "\n";
        return 1;
    }
    // With no display SDL quietly falls back to drawing nowhere; a player would
    // see nothing while the game runs on, so say so instead.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        std::cerr << "ride-missions: no display to open a window on"
                  << " (try --headless, or --screenshot FILE to see a frame)\n";
        SDL_Quit();
        return 1;
    }
    ScreenState& screen = engine.screen();
    WindowConfig wc;
    wc.width = screen.width;
    wc.height = screen.height;
    wc.fullscreen = o.fullscreen;
    wc.vsync = screen.vSyncCount > 0;
    std::string error;
    auto window = GlWindow::Create(wc, error);
    auto renderer = window ? Renderer::Create(window->gles(), error, ParseQuality(o.quality)) : nullptr;
    if (!renderer) {
        std::cerr << "ride-missions: " << error << "\n"
                  << "  (without a display, try --headless, or SDL_VIDEODRIVER=offscreen with --screenshot FILE)\n";
        renderer.reset();
        window.reset();
        SDL_Quit();
        return 1;
    }
    if (!renderer->warning().empty()) std::cerr << "render: " << renderer->warning() << "\n";

    engine.SetBrowser(std::make_unique<SdlBrowser>([&engine](std::string_view address) {
        engine.trace().Event("browser", {{"address", std::string(address)}});
    }));
    DemoAds* ads = nullptr;
    if (!o.noAds) {
        auto demo = std::make_unique<DemoAds>(TraceAds(engine));
        ads = demo.get();
        engine.SetAds(std::move(demo));
    }

    SdlInput input(engine);
    input.SetWindowSize(window->windowSize());
    input.SetResizeHandler([&] { input.SetWindowSize(window->windowSize()); });
    if (ads) input.SetTapInterceptor([ads](Vec2 p) { return ads->HandleTap(p); });
    engine.SetInputHook([&input] { input.Poll(); });

    auto audio = std::make_unique<AudioOutput>();
    if (!audio->Open(error)) std::cerr << "audio: " << error << "; playing silent\n";

    int vsync = screen.vSyncCount;
    bool landscape = screen.landscapeLeft;
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine.quitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(ticksPerSecond));
        last = now;

        const glm::ivec2 size = window->drawableSize();
        screen.width = size.x;
        screen.height = size.y;
        engine.Frame(dt);
        audio->Sync(engine.scene(), engine.audioPaused());
        audio->Pump();
        if (ads) ads->Update(dt);

        if (screen.vSyncCount != vsync) {
            vsync = screen.vSyncCount;
            window->SetVsync(vsync > 0);
        }
        if (screen.landscapeLeft != landscape) {
            landscape = screen.landscapeLeft;
            SDL_SetHint(SDL_HINT_ORIENTATIONS, landscape ? "LandscapeLeft" : "LandscapeLeft LandscapeRight Portrait");
        }
        RenderStats stats = renderer->Render(engine.scene(), size);
        if (ads) ads->Draw(*renderer, size, stats);
        window->Swap();

        // Without vsync the target frame rate paces the loop.
        if (vsync <= 0 && screen.targetFrameRate > 0) {
            const double budget = 1.0 / screen.targetFrameRate;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(ticksPerSecond);
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    engine.SetInputHook({});
    audio.reset();
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace rm
