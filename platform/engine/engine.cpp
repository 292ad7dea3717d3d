#include "platform/engine/engine.h"

#include "platform/physics/bullet_physics.h"
#include "platform/scene/scene.h"
#include "platform/services/headless_browser.h"

namespace rm {

Engine::Engine(Options o)
    : random_(o.seed),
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
            if (v) std::visit([&](const auto& x) { value = x; }, *v);
            trace_.Event("setting", {{"key", std::string(key)}, {"value", value}});
        });
    }
    tweens_ = std::make_unique<Tweener>(&trace_);
    physics_ = std::make_unique<BulletPhysics>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Scenes go first: their components still talk to physics and the scheduler.
    scenes_.reset();
    scheduler_.Clear();
    physics_.reset();
}

void Engine::SetTimeScale(float s) {
    clock_.SetTimeScale(s);
    trace_.Event("timescale", {{"value", clock_.timeScale()}});
}

void Engine::SetAudioPaused(bool paused) {
    audioPaused_ = paused;
    trace_.Event("audio", {{"paused", paused}});
}

void Engine::LoseFocus() {
    trace_.Event("focus", {{"lost", true}});
    if (Scene* s = scenes_->active()) s->RaiseFocusLost();
}

void Engine::Quit(bool byWindow) {
    if (!quit_) trace_.Event("quit");
    if (!quit_) closedByWindow_ = byWindow;
    quit_ = true;
}

void Engine::Frame(float realDt) {
    clock_.BeginFrame(realDt);
    if (inputHook_) inputHook_();
    scenes_->ApplyPending();
    Scene* s = scenes_->active();
    if (s) s->RunStarts();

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
    if (s) s->RemoveDestroyed();
}

}  // namespace rm
