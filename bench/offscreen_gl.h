#pragma once
// One hidden 1280 x 720 window on the offscreen driver and its renderer,
// made once and shared by every drawing benchmark of the run.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"

namespace rm::bench {

inline constexpr int kWidth = 1280, kHeight = 720;

struct OffscreenGl {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;
    static OffscreenGl& Get() {
        static OffscreenGl gl = [] {
            OffscreenGl g;
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            // The run is pinned to one core: more raster threads would only
            // take turns on it. One is also what a phone's fill rate looks like.
            setenv("LP_NUM_THREADS", "1", 0);
            WindowConfig c;
            c.width = kWidth;
            c.height = kHeight;
            c.hidden = true;
            c.vsync = false;
            g.window = GlWindow::Create(c, g.error);
            if (g.window) g.renderer = Renderer::Create(g.window->gles(), g.error);
            // Figures are of the preset's own scale, not of wherever the run's timing took it.
            if (g.renderer) g.renderer->FollowFrameTime(false);
            return g;
        }();
        return gl;
    }
};

}  // namespace rm::bench
