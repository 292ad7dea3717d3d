#include "platform/render/web_page.h"

#include <cstdlib>
#include <utility>

#include <emscripten.h>
#include <emscripten/html5.h>

namespace rm {

namespace {

struct PageLoop {
    std::function<void(float)> frame;
    float maxSeconds = 0.1f;
    double last = 0;   // ms, from the browser's clock
};

PageLoop& Loop() {
    static PageLoop loop;
    return loop;
}

void OneFrame() {
    PageLoop& loop = Loop();
    const double now = emscripten_get_now();
    double seconds = loop.last > 0 ? (now - loop.last) / 1000.0 : 0.0;
    loop.last = now;
    if (seconds > loop.maxSeconds) seconds = loop.maxSeconds;
    if (seconds < 0) seconds = 0;
    loop.frame(static_cast<float>(seconds));
    // The game's vsync switch reaches SDL, which would move the loop onto
    // timers; the page keeps to the browser's own frames, which are the
    // screen's refresh.
    int mode = 0, value = 0;
    emscripten_get_main_loop_timing(&mode, &value);
    if (mode != EM_TIMING_RAF || value != 1) emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

std::function<void(bool)>& VisibilityHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (VisibilityHandler()) VisibilityHandler()(e->hidden != 0);
    // The clock restarts on return, whatever the browser did meanwhile.
    Loop().last = 0;
    return EM_FALSE;
}

}  // namespace

void RunPageFrames(std::function<void(float)> frame, float maxSeconds) {
    Loop().frame = std::move(frame);
    Loop().maxSeconds = maxSeconds;
    // 0 frames a second: the browser's own frame callback, at the screen's rate.
    emscripten_set_main_loop(&OneFrame, 0, 1);
    std::abort();   // not reached: the call above hands the loop to the browser
}

glm::ivec2 PageSize() {
    const int w = EM_ASM_INT({ return Math.max(1, Math.floor(window.innerWidth)); });
    const int h = EM_ASM_INT({ return Math.max(1, Math.floor(window.innerHeight)); });
    return {w, h};
}

double PagePixelRatio() { return emscripten_get_device_pixel_ratio(); }

void WatchPageVisibility(std::function<void(bool)> onChange) {
    VisibilityHandler() = std::move(onChange);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
}

void SayFirstFrameShown() {
    EM_ASM({ if (Module.rmFirstFrame) Module.rmFirstFrame(); });
}

std::string PageStorageProblem() {
    char text[512] = {};
    EM_ASM({ stringToUTF8(String(Module.rmStorageProblem || ""), $0, $1); }, text, sizeof text);
    return text;
}

}  // namespace rm
