/*
 * Opens an SDL window with an OpenGL context by walking a table of context kinds until one yields
 * a window, a context and the GL functions. Create returns either a complete object or null with a
 * message that joins the reason for each failed try. The other methods act on the two handles
 * Create stored, and the destructor releases them.
 */
#include "platform/render/gl_window.h"

#include <SDL2/SDL.h>

#include "platform/render/gl_api.h"

namespace rm {

namespace {

struct ContextKind {
    int profile, major, minor;
    bool gles;
};
// Tried from top to bottom, so desktop GL wins where both would work. A config with gles set skips
// the first row.
constexpr ContextKind kKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
};

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const WindowConfig& c, std::string& error) {
    // The constructor is private, so make_unique cannot reach it. Both handles start null, which
    // lets the early returns drop this object harmlessly.
    std::unique_ptr<GlWindow> w(new GlWindow);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start video: ") + SDL_GetError();
            return nullptr;
        }
    }
    // One extra hold on the GL library, so closing the last window does not
    // unload the driver with its allocations still out.
    static const bool pinned = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)pinned;
    if (c.landscapeLeft) SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (c.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (c.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string tried;
    for (const ContextKind& k : kKinds) {
        if (c.gles && !k.gles) continue;
        // Attributes are global to SDL and are read when the window and context are created, so
        // they are cleared and set anew before each try. Otherwise one kind's settings would carry
        // over to the next.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_Window* win = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           c.width, c.height, flags);
        if (!win) {
            tried += std::string(tried.empty() ? "" : "; ") + "window: " + SDL_GetError();
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(win);
        const char* missing = nullptr;
        // Creating the context also makes it current, which the GetString calls below need.
        if (ctx && gl::Load(&missing)) {
            // Ownership passes to the object only here. Until then the loop itself must delete the
            // context and window on failure.
            w->window_ = win;
            w->context_ = ctx;
            w->gles_ = k.gles;
            const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
            const auto* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
            w->description_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?") +
                              " (" + SDL_GetCurrentVideoDriver() + ")";
            w->SetVsync(c.vsync);
            return w;
        }
        // The SDL error is read before the cleanup below, which could replace it. When both kinds
        // fail, the two reasons are joined by "; ".
        tried += std::string(tried.empty() ? "" : "; ") + (k.gles ? "OpenGL ES 3.0: " : "OpenGL 3.3 core: ") +
                 (ctx ? std::string("missing ") + missing : std::string(SDL_GetError()));
        if (ctx) SDL_GL_DeleteContext(ctx);
        SDL_DestroyWindow(win);
    }
    error = "no OpenGL context (" + tried + ")";
    return nullptr;
}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // Video stays up: quitting it unloads the GL driver, and the driver's own
    // allocations would then read as leaks of no known library. SDL_Quit at
    // the end of the program takes it down.
}

glm::ivec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 GlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void GlWindow::SetVsync(bool on) {
    // Adaptive sync first, where the driver has it.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when sync is turned off, or when the driver refuses the adaptive interval of -1.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GlWindow::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace rm
