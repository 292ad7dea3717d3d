/*
 * Opens a game window on an engine and carries each frame from the engine's step to the swapped
 * picture. Open builds the window, renderer, input and sound, and hands the engine its browser,
 * adverts and input hook. Frame then steps the engine, feeds sound and adverts from the result,
 * and draws. The last vsync, orientation and quality seen are kept, so the window is touched only
 * when the game changes one. Play drives Frame and Pace on the pacer's clock; a caller with its
 * own frame time may call the two in the same order.
 */
#include "app/window/window_session.h"

#include <iostream>
#include <utility>

#include <SDL2/SDL.h>

#include "platform/core/printable.h"
#include "platform/engine/engine.h"
#include "platform/render/audio_output.h"
#include "platform/render/demo_ads.h"
#include "platform/render/focus_drawing.h"
#include "platform/render/gl_window.h"
#include "platform/render/notice_drawing.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_browser.h"
#include "platform/render/sdl_input.h"
#include "platform/scene/scene.h"

namespace rm {

std::optional<Quality> ChosenQuality(const AppOptions& o, QualityChoice stored) {
    // A flag that is given settles the answer even when it does not parse; the stored choice is
    // not consulted then.
    if (!o.quality.empty()) return ParseQuality(o.quality);
    switch (stored) {
        case QualityChoice::Low: return Quality::Low;
        case QualityChoice::High: return Quality::High;
        case QualityChoice::Auto: break;
    }
    return std::nullopt;
}

void DrawNoCamera(Renderer& r, glm::ivec2 size, RenderStats& stats) {
    r.BeginOverlay(size);
    r.OverlayText({0, 0.3f}, "No camera", 0.9f, {0.92f, 0.92f, 0.92f, 1}, true);
    r.OverlayText({0, -0.6f}, "this scene has no camera switched on", 0.36f, {0.65f, 0.65f, 0.68f, 1});
    r.EndOverlay(stats);
}

WindowSession::WindowSession(Engine& engine, FramePacer pacer) : engine_(engine), pacer_(std::move(pacer)) {}

// The engine must outlive the session. Its input hook holds a reference to the input object, so
// the hook is emptied before that object goes. The renderer was made from the window's GL and goes
// before it. The adverts are not freed here, as the engine owns them.
WindowSession::~WindowSession() {
    engine_.SetInputHook({});
    audio_.reset();
    input_.reset();
    renderer_.reset();
    window_.reset();
}

std::unique_ptr<WindowSession> WindowSession::Open(Engine& engine, const AppOptions& o, std::string& error,
                                                   FramePacer pacer) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<WindowSession> s(new WindowSession(engine, std::move(pacer)));
    ScreenState& screen = engine.screen();
    WindowConfig wc;
    wc.width = screen.width;
    wc.height = screen.height;
    wc.fullscreen = o.fullscreen;
    wc.vsync = screen.vSyncCount > 0;
    s->window_ = GlWindow::Create(wc, error);
    s->qualityFlag_ = !o.quality.empty();
    s->quality_ = engine.options().quality;
    s->renderer_ =
        s->window_ ? Renderer::Create(s->window_->gles(), error, ChosenQuality(o, s->quality_)) : nullptr;
    // One test covers both failures, as a missing window leaves the renderer null too; error holds
    // the reason.
    if (!s->renderer_) return nullptr;
    if (!s->renderer_->warning().empty()) std::cerr << "render: " << s->renderer_->warning() << "\n";

    engine.SetBrowser(std::make_unique<SdlBrowser>([&engine](std::string_view address) {
        engine.trace().Event("browser", {{"address", std::string(address)}});
    }));
    if (!o.noAds) {
        Trace* t = &engine.trace();
        auto demo = std::make_unique<DemoAds>([t](std::string_view call) { t->Event("ad", {{"call", std::string(call)}}); });
        // The plain pointer is taken before ownership moves to the engine, and is good only while
        // the engine keeps these adverts.
        s->ads_ = demo.get();
        engine.SetAds(std::move(demo));
    }

    s->input_ = std::make_unique<SdlInput>(engine);
    SdlInput& input = *s->input_;
    GlWindow& window = *s->window_;
    input.SetWindowSize(window.windowSize());
    // The handlers refer to the heap objects themselves, not to s, so they stay valid when s is
    // returned.
    input.SetResizeHandler([&input, &window] { input.SetWindowSize(window.windowSize()); });
    if (DemoAds* ads = s->ads_) {
        input.SetTapInterceptor([ads](Vec2 p) { return ads->HandleTap(p); });
        input.SetKeyInterceptor([ads](std::string_view name) { return ads->HandleKey(name); });
    }
    engine.SetInputHook([&input] { input.Poll(); });

    s->audio_ = std::make_unique<AudioOutput>();
    std::string silent;
    // Failing to open sound does not fail the session: the object stays, and Frame uses it without
    // a null check.
    if (!s->audio_->Open(silent)) std::cerr << "audio: " << silent << "; playing silent\n";
    s->vsync_ = screen.vSyncCount;
    s->landscape_ = screen.landscapeLeft;
    return s;
}

void WindowSession::SayNoCamera(Scene* scene) {
    // Compares with the last scene told, so a scene is reported once rather than every frame;
    // going from A to B and back to A gives three lines.
    if (scene == toldNoCamera_) return;
    toldNoCamera_ = scene;
    std::cerr << "ride-missions: scene " << (scene ? Quoted(scene->name()) : std::string("(none)"))
              << " has no camera switched on; the window shows \"No camera\"\n";
}

void WindowSession::Frame(float dt) {
    ScreenState& screen = engine_.screen();
    // Read once before the engine steps, so the game's frame and everything drawn after it use the
    // same size, even if the window is resized meanwhile.
    const glm::ivec2 size = window_->drawableSize();
    screen.width = size.x;
    screen.height = size.y;
    engine_.Frame(dt);
    // Closing the window or Ctrl+Q: no frame is drawn that nobody will see.
    if (engine_.quitRequested()) return;
    const PlayerOptions& options = engine_.options();
    // Read after the engine's step, so a volume changed in this frame is heard from this frame on.
    audio_->mixer().SetGains(options.masterVolume, options.musicVolume, options.effectsVolume);
    audio_->Sync(engine_.scene(), engine_.audioPaused());
    audio_->Pump();
    if (ads_) ads_->Update(dt);

    if (screen.vSyncCount != vsync_) {
        vsync_ = screen.vSyncCount;
        window_->SetVsync(vsync_ > 0);
    }
    if (screen.landscapeLeft != landscape_) {
        landscape_ = screen.landscapeLeft;
        SDL_SetHint(SDL_HINT_ORIENTATIONS, landscape_ ? "LandscapeLeft" : "LandscapeLeft LandscapeRight Portrait");
    }
    // Before the first draw, so a new quality shows at once and one renderer draws the whole
    // frame.
    FollowQuality();
    RenderStats stats = renderer_->Render(engine_.scene(), size);
    if (stats.cameras == 0) {
        SayNoCamera(engine_.scene());
        DrawNoCamera(*renderer_, size, stats);
    }
    if (Scene* scene = engine_.scene()) DrawFocus(*renderer_, size, scene, input_->hud().Focus(*scene), stats);
    if (ads_) ads_->Draw(*renderer_, size, stats);
    DrawNotice(*renderer_, size, engine_.notice(), stats);
    window_->Swap();
}

void WindowSession::FollowQuality() {
    const QualityChoice wanted = engine_.options().quality;
    if (qualityFlag_ || wanted == quality_) return;
    // Noted before the attempt, so a quality that cannot be made is tried once and not again every
    // frame.
    quality_ = wanted;
    std::string error;
    AppOptions none;
    // The old renderer lives until the new one exists, so a failure leaves the picture as it was.
    auto next = Renderer::Create(window_->gles(), error, ChosenQuality(none, wanted));
    if (!next) {
        std::cerr << "render: cannot change the picture quality: " << error << "\n";
        return;
    }
    renderer_ = std::move(next);
}

void WindowSession::Pace() { pacer_.EndFrame(FramePacer::FrameSeconds(engine_.screen().targetFrameRate)); }

void WindowSession::Pace(double frameSeconds) { pacer_.EndFrame(frameSeconds); }

void WindowSession::Play(long frames) {
    double last = pacer_.Clock();
    for (long i = 0; (frames < 0 || i < frames) && !engine_.quitRequested(); ++i) {
        const double now = pacer_.Clock();
        // Measured from one pass's start to the next, so it includes the wait in Pace and no time
        // is lost between frames. The first dt is close to zero; at a steady 50 frames a second
        // the later ones are about 0.02.
        const auto dt = static_cast<float>(now - last);
        last = now;
        Frame(dt);
        Pace();
    }
}

}  // namespace rm
