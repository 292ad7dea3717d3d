// The windowed game inside a web page: the same session as on the desktop,
// driven by the browser's frame callback instead of a loop of our own.
#include <iostream>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <emscripten.h>

#include "app/window/window_app.h"
#include "app/window/web_script.h"
#include "app/window/window_session.h"
#include "platform/engine/engine.h"
#include "platform/render/web_page.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/settings/store_flush.h"

namespace rm {

namespace {

constexpr int kMainMenuScene = 0;
// The longest step one browser frame may take: a page back from the
// background goes on from where it was.
constexpr float kLongestFrame = 0.1f;

struct Page {
    Engine* engine = nullptr;
    std::unique_ptr<WindowSession> session;
    std::string storeFile;
    glm::ivec2 cssSize{0, 0};
    double pixelRatio = 0;
    bool shown = false;
    // The time the last second's frames took, for the page's figures.
    double frameMs = 0;
    double frameMsSum = 0;
    int frameCount = 0;
    double windowStart = 0;
};

Page& ThePage() {
    static Page page;
    return page;
}

// The canvas fills the page at the screen's own pixel density, and follows
// resizes, rotation and zoom.
void FitCanvasToPage(Page& page) {
    const glm::ivec2 css = PageSize();
    const double ratio = PagePixelRatio();
    if (css == page.cssSize && ratio == page.pixelRatio) return;
    page.cssSize = css;
    page.pixelRatio = ratio;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_SetWindowSize(window, css.x, css.y);
}

// Another tab, a locked phone or a minimised browser is the desktop's lost
// focus: the game pauses and every touch lets go. The store is handed on at
// once too, as the page may never come back.
void OnPageHidden(bool hidden) {
    if (!hidden) return;
    FlushStoreAfterCommit();
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    // Switching tabs usually blurs the page first, which SDL already reports.
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS)) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
}

void PageFrame(float seconds) {
    Page& page = ThePage();
    FitCanvasToPage(page);
    const double began = emscripten_get_now();
    page.session->Frame(seconds);
    FlushStoreAfterCommit();
    const double ended = emscripten_get_now();
    page.frameMsSum += ended - began;
    ++page.frameCount;
    if (ended - page.windowStart >= 1000.0) {
        page.frameMs = page.frameMsSum / page.frameCount;
        page.frameMsSum = 0;
        page.frameCount = 0;
        page.windowStart = ended;
    }
    // A page cannot close itself: QUIT goes back to the main menu.
    if (page.engine->quitRequested()) {
        page.engine->CancelQuit();
        page.engine->scenes().LoadNow(kMainMenuScene);
    }
    if (!page.shown) {
        page.shown = true;
        SayFirstFrameShown();
    }
}

}  // namespace

// The page's frames come from the browser, so no pacer holds them.
int RunWindowed(Engine& engine, const AppOptions& o, const std::function<int()>& runHeadless, FramePacer) {
    if (!o.screenshot.empty()) {
        std::cerr << "ride-missions: --screenshot needs the desktop build; the page draws on its canvas\n";
        return 2;
    }
    // A script in the page plays as it does with --headless, as fast as it
    // can, and shows what it can between browser frames.
    if (!o.script.empty()) {
        ThePage().engine = &engine;   // the page's tests look into the script's scenes too
        return RunScriptInPage(engine, o);
    }
    if (o.frames) return runHeadless();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "ride-missions: cannot start the page's canvas: " << SDL_GetError() << "\n";
        return 1;
    }
    Page& page = ThePage();
    page.engine = &engine;
    page.storeFile = o.dataDir.empty() ? std::string("settings.db") : o.dataDir + "/settings.db";
    std::string error;
    page.session = WindowSession::Open(engine, o, error);
    if (!page.session) {
        std::cerr << "ride-missions: " << error << "\n";
        return 1;
    }
    if (const std::string problem = PageStorageProblem(); !problem.empty())
        engine.ReportSaving(problem, page.storeFile, true);
    WatchPageVisibility(&OnPageHidden);
    RunPageFrames(&PageFrame, kLongestFrame);
}

}  // namespace rm

// The page script's word that the browser refused the progress it was handed
// (quota full, storage cleared), or took it again after refusing.
extern "C" EMSCRIPTEN_KEEPALIVE void rm_page_storage(const char* problem) {
    rm::Page& page = rm::ThePage();
    if (!page.engine) return;
    page.engine->ReportSaving(problem ? problem : "", page.storeFile, true);
}

// For the page's tests: the scene on show, and where an object of it is.
extern "C" EMSCRIPTEN_KEEPALIVE int rm_page_scene() {
    rm::Page& page = rm::ThePage();
    rm::Scene* scene = page.engine ? page.engine->scene() : nullptr;
    return scene ? scene->buildIndex() : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int rm_page_position(const char* name, float* xyz) {
    rm::Page& page = rm::ThePage();
    rm::Scene* scene = page.engine ? page.engine->scene() : nullptr;
    rm::SceneObject* o = scene && name ? scene->Find(name) : nullptr;
    if (!o) return 0;
    const rm::Vec3 p = o->transform().position();
    xyz[0] = p.x;
    xyz[1] = p.y;
    xyz[2] = p.z;
    return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE double rm_page_frame_ms() { return rm::ThePage().frameMs; }
