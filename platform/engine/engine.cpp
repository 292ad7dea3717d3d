/*
 * Wires the game's systems together and drives them frame by frame. Settings, the default browser
 * and the engine itself all report into one trace, stamped from the game clock. A frame takes
 * input, switches scenes if one is pending, runs the fixed steps with physics, then the per-frame
 * updates, scheduled calls and tweens, and finally commits settings. Teardown runs from scenes
 * down to settings, because the callbacks set up at construction point back into this object.
 */
#include "platform/engine/engine.h"

#include <cstdio>

#include "platform/core/printable.h"
#include "platform/physics/bullet_physics.h"
#include "platform/scene/scene.h"
#include "platform/services/headless_browser.h"

namespace rm {

// The second stream's seed is the first xor a nonzero constant, so the two seeds always differ
// while both still follow from the one given.
Engine::Engine(Options o)
    : random_(o.seed),
      lookRandom_(o.seed ^ 0x9e3779b97f4a7c15ull),
      settings_(std::move(o.settings)),
      ads_(std::move(o.ads)),
      browser_(std::move(o.browser)),
      web_(std::move(o.web)) {
    trace_.SetStamp([this](std::uint64_t& frame, double& time) {
        frame = clock_.frameCount();
        time = clock_.time();
    });
    if (!browser_) {
        browser_ = std::make_unique<HeadlessBrowser>(
            [this](std::string_view address) { trace_.Event("browser", {{"address", std::string(address)}}); });
    }
    if (settings_) {
        settings_->SetObserver([this](std::string_view key, const std::optional<SettingValue>& v) {
            nlohmann::json value = nullptr;
            // With no value in v, the null set above stays and is what the trace records.
            if (v) std::visit([&](const auto& x) { value = x; }, *v);
            trace_.Event("setting", {{"key", std::string(key)}, {"value", value}});
        });
        settings_->SetSavingObserver(
            [this](std::string_view reason, std::string_view where) { ReportSaving(reason, where, true); });
    }
    // Runs after the observers and the stamp are set, so a value refused at startup is already
    // traced with frame and time.
    ReloadOptions();
    tweens_ = std::make_unique<Tweener>(&trace_);
    physics_ = std::make_unique<BulletPhysics>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Scenes go first: their components still talk to physics and the scheduler.
    scenes_.reset();
    scheduler_.Clear();
    physics_.reset();
    // The last writes are saved, and traced, while the trace is still whole.
    if (settings_) {
        settings_->Flush();
        // The observers capture this engine, and the settings object outlives this body, so they
        // are detached before the members start to go.
        settings_->SetObserver({});
        settings_->SetSavingObserver({});
    }
}

void Engine::ReportSaving(std::string_view reason, std::string_view where, bool toStderr) {
    const std::string file = Quoted(where);
    if (reason.empty()) {
        if (toStderr) std::fprintf(stderr, "settings: progress is saved again to %s.\n", file.c_str());
        trace_.Event("saving", {{"ok", true}, {"file", std::string(where)}});
        // Replaces a notice that is still up; once the screen is clear, recovery goes unannounced
        // there and only the trace, and perhaps stderr, tells of it.
        if (!notice_.empty()) ShowNotice("Progress is saved again.", 4.0f);
        return;
    }
    const std::string why(reason);
    if (toStderr) {
        std::fprintf(stderr,
                     "settings: progress cannot be saved to %s: %s. The game goes on and keeps what you do until "
                     "you quit, and saves it as soon as it can.\n",
                     file.c_str(), why.c_str());
    }
    trace_.Event("saving", {{"ok", false}, {"reason", why}, {"file", std::string(where)}});
    ShowNotice("Progress cannot be saved: " + why + ".");
}

void Engine::ShowNotice(std::string text, float seconds) {
    notice_ = std::move(text);
    noticeLeft_ = seconds;
}

void Engine::SetTimeScale(float s) {
    clock_.SetTimeScale(s);
    // Traces what the clock now holds, not the argument.
    trace_.Event("timescale", {{"value", clock_.timeScale()}});
}

void Engine::SetOptions(const PlayerOptions& o) {
    options_ = o;
    if (settings_) WritePlayerOptions(*settings_, o);
}

void Engine::ReloadOptions() {
    if (!settings_) return;
    std::vector<std::string> refused;
    options_ = ReadPlayerOptions(*settings_, &refused);
    for (const std::string& line : refused) {
        std::fprintf(stderr, "%s\n", line.c_str());
        trace_.Event("option", {{"refused", line}});
    }
}

void Engine::SetAudioPaused(bool paused) {
    audioPaused_ = paused;
    trace_.Event("audio", {{"paused", paused}});
}

void Engine::LoseFocus() {
    trace_.Event("focus", {{"lost", true}});
    if (Scene* s = scenes_->active()) s->RaiseFocusLost();
    // A player who leaves the game may not come back to it: what is written
    // by now, the scene's own last words included, is on disk before we go on.
    if (settings_) settings_->Flush();
}

void Engine::Quit(bool byWindow) {
    // Only the first request is traced and decides closedByWindow_; later ones change nothing
    // until CancelQuit resets both flags.
    if (!quit_) trace_.Event("quit");
    if (!quit_) closedByWindow_ = byWindow;
    quit_ = true;
}

void Engine::Frame(float realDt) {
    // Counts real seconds, whatever the time scale: a 4 second notice at 0.5 a frame clears on the
    // eighth frame.
    if (noticeLeft_ > 0 && (noticeLeft_ -= realDt) <= 0) notice_.clear();
    clock_.BeginFrame(realDt);
    if (inputHook_) inputHook_();
    if (frameStartHook_) frameStartHook_();
    Scene* const before = scenes_->active();
    scenes_->ApplyPending();
    Scene* s = scenes_->active();
    // The new scene is built while the old one still stands, so a changed
    // pointer is always a new scene.
    if (s != before) ReloadOptions();
    if (s) s->RunStarts();

    // May be zero or several. Each step runs behaviours, then physics, then moves fixed time on,
    // so both work at the same fixed time.
    const int steps = clock_.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        if (s) s->RunFixedUpdates();
        if (physics_) physics_->Step(clock_.fixedStep());
        clock_.AdvanceFixedTime();
    }
    if (physics_) physics_->Interpolate(0.0f);

    if (s) s->RunUpdates();
    scheduler_.Run(clock_.time(), clock_.frameCount());
    tweens_->Advance(clock_.deltaTime());
    // Follows updates, scheduled calls and tweens, so what they destroyed goes in this same frame.
    if (s) s->RemoveDestroyed();
    if (settings_) settings_->Commit();
}

}  // namespace rm
