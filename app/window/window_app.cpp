#include "app/window/window_app.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <utility>

#include <SDL2/SDL.h>

#include "app/runner.h"
#include "app/window/window_session.h"
#include "platform/engine/engine.h"
#include "platform/hud/hud_input.h"
#include "platform/render/demo_ads.h"
#include "platform/render/focus_drawing.h"
#include "platform/render/gl_window.h"
#include "platform/render/notice_drawing.h"
#include "platform/render/renderer.h"

namespace rm {

namespace {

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
    auto renderer = window ? Renderer::Create(window->gles(), error, ChosenQuality(o, engine.options().quality)) : nullptr;
    if (!renderer) {
        std::cerr << "screenshot: " << error << "\n";
        SDL_Quit();
        return 1;
    }
    if (!renderer->warning().empty()) std::cerr << "render: " << renderer->warning() << "\n";
    // The demo adverts show in screenshots as they would in the window.
    DemoAds* ads = nullptr;
    if (!o.noAds) {
        Trace* t = &engine.trace();
        auto demo = std::make_unique<DemoAds>([t](std::string_view call) { t->Event("ad", {{"call", std::string(call)}}); });
        ads = demo.get();
        engine.SetAds(std::move(demo));
    }
    const glm::ivec2 size = window->drawableSize();
    engine.screen().width = size.x;
    engine.screen().height = size.y;
    int code = 0;
    if (!o.script.empty()) {
        Runner runner(engine, o.frameTime, std::cout, std::cerr);
        code = runner.RunFile(o.script);
    } else {
        // A few frames so every behaviour has started and set the scene up.
        const long frames = o.frames.value_or(3);
        for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(o.frameTime);
    }
    // A script may have picked another picture quality on the options panel.
    if (const auto chosen = ChosenQuality(o, engine.options().quality); o.quality.empty() && chosen &&
                                                                      *chosen != renderer->quality()) {
        if (auto again = Renderer::Create(window->gles(), error, chosen)) renderer = std::move(again);
    }
    RenderStats stats = renderer->Render(engine.scene(), size);
    if (stats.cameras == 0) DrawNoCamera(*renderer, size, stats);
    // The focus a keyboard would find: the default of the dialog in front.
    if (Scene* scene = engine.scene()) DrawFocus(*renderer, size, scene, HudInput().Focus(*scene), stats);
    if (ads) ads->Draw(*renderer, size, stats);
    DrawNotice(*renderer, size, engine.notice(), stats);
    if (!SavePng(o.screenshot, ReadPixels(size), size, error)) {
        std::cerr << error << "\n";
        code = code ? code : 1;
    } else {
        std::cerr << "screenshot: saved " << o.screenshot << " (" << size.x << "x" << size.y << ", "
                  << stats.drawCalls << " draw calls, " << window->description() << ", "
                  << QualityName(renderer->quality()) << " quality)"
                  << (stats.cameras == 0 ? "; no camera is switched on, so it shows \"No camera\"" : "") << "\n";
    }
    renderer.reset();
    window.reset();
    // Video stays up until the process ends (see GlWindow), so the GL
    // driver's own allocations are still known at exit.
    return code;
}

}  // namespace

int RunWindowed(Engine& engine, const AppOptions& o, const std::function<int()>& runHeadless, FramePacer pacer) {
    if (!o.screenshot.empty()) return SaveScreenshot(engine, o);
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    const bool scripted = !o.script.empty() || o.frames.has_value();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        if (scripted) {
            std::cerr << "ride-missions: no window (" << SDL_GetError() << "); running headless\n";
            return runHeadless();
        }
        std::cerr << "ride-missions: cannot start the window: " << SDL_GetError() << "\n";
        return 1;
    }
    // With no display SDL quietly falls back to drawing nowhere; a player would
    // see nothing while the game runs on, so say so instead.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        if (scripted) {
            std::cerr << "ride-missions: no display to watch on; running headless\n";
            return runHeadless();
        }
        std::cerr << "ride-missions: no display to open a window on"
                  << " (try --headless, or --screenshot FILE to see a frame)\n";
        return 1;
    }
    std::string error;
    auto session = WindowSession::Open(engine, o, error, std::move(pacer));
    if (!session) {
        std::cerr << "ride-missions: " << error << "\n"
                  << "  (without a display, try --headless, or SDL_VIDEODRIVER=offscreen with --screenshot FILE)\n";
        SDL_Quit();
        return 1;
    }
    int code = 0;
    if (!o.script.empty()) {
        // The runner hands every frame the script's fixed frame time, never
        // the time the frame really took: a slow frame in the window is still
        // the same step of game time as headless, so the ride is the same.
        Runner runner(engine, o.frameTime, std::cout, std::cerr);
        runner.SetFrame([&session](float fixedDt) {
            session->Frame(fixedDt);
            session->Pace(fixedDt);
        });
        runner.SetStopWhenQuit(true);
        code = runner.RunFile(o.script);
    } else {
        session->Play(o.frames.value_or(-1));
    }
    session.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    return code;
}

}  // namespace rm
