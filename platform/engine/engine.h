#pragma once
// The engine object: owns the scene manager, game clock, physics, tweens,
// scheduler, settings, services and trace, and runs one frame in the fixed
// order every behaviour relies on.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scheduler.h"
#include "platform/services/ads.h"
#include "platform/services/browser.h"
#include "platform/services/web_config.h"
#include "platform/settings/player_options.h"
#include "platform/settings/settings.h"
#include "platform/tween/tweener.h"

namespace rm {

class Scene;

// The physics world, as the frame loop sees it. Step advances one fixed step
// of simulation and raises the contact events it produced.
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    virtual void Step(float dt) = 0;
    // After the last fixed step of a frame: drawn poses between steps.
    virtual void Interpolate(float /*alpha*/) {}
    // Before a scene goes: let go of everything that belongs to it.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

// Screen state the game sets; the window reads it.
struct ScreenState {
    int width = 1280;
    int height = 720;
    bool landscapeLeft = false;
    int targetFrameRate = 60;
    int vSyncCount = 1;
};

class Engine {
public:
    struct Options {
        std::unique_ptr<Settings> settings;    // required; tests pass an in-memory store
        std::unique_ptr<AdService> ads;        // may be null: no advertising
        std::unique_ptr<Browser> browser;      // null: a headless browser that only traces
        WebAddresses web;
        std::uint64_t seed = 12345;
    };
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of realDt seconds, in the fixed order; the settings written
    // during it are saved together at its end.
    void Frame(float realDt);

    // Set by the window: turns input into HUD button events at the start of a frame.
    void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
    // Set by a tool that looks outside the game once a frame (the scene
    // watcher): runs after the input hook, before a pending load takes effect.
    void SetFrameStartHook(std::function<void()> hook) { frameStartHook_ = std::move(hook); }

    SceneManager& scenes() { return *scenes_; }
    Scene* scene() { return scenes_->active(); }
    GameClock& clock() { return clock_; }
    const GameClock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweener& tweens() { return *tweens_; }
    Settings& settings() { return *settings_; }
    AdService* ads() { return ads_.get(); }
    void SetAds(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }
    Browser& browser() { return *browser_; }
    void SetBrowser(std::unique_ptr<Browser> b) { if (b) browser_ = std::move(b); }
    const WebAddresses& web() const { return web_; }
    Trace& trace() { return trace_; }
    Random& random() { return random_; }
    // For what only changes how the world looks (paint picked at random, a
    // sign's colour): a stream of its own, so adding scenery to a level
    // never changes how its riders and hazards play under the same seed.
    Random& lookRandom() { return lookRandom_; }
    ScreenState& screen() { return screen_; }

    // The player's options (volumes, quality, controls, camera), read from
    // the store as the engine starts and as each scene loads, so a value
    // written by hand in between counts from the next scene on. SetOptions
    // applies new ones at once and stores them with the frame's commit.
    const PlayerOptions& options() const { return options_; }
    void SetOptions(const PlayerOptions& o);
    // Reads them again; a refused value is said on stderr and traced.
    void ReloadOptions();

    PhysicsSystem* physics() { return physics_.get(); }
    void SetPhysics(std::unique_ptr<PhysicsSystem> p) { physics_ = std::move(p); }

    // The global time scale and audio pause; both survive scene loads and are traced.
    void SetTimeScale(float s);
    float timeScale() const { return clock_.timeScale(); }
    void SetAudioPaused(bool paused);
    bool audioPaused() const { return audioPaused_; }
    void SetFixedStep(float s) { clock_.SetFixedStep(s); }

    // The window lost the player's attention (focus gone, minimised, sent to
    // the background); the running scene's behaviours hear of it at once.
    void LoseFocus();

    // A line the player must read (progress that cannot be saved), shown
    // for a while of real time, so a frozen game still lets it go; empty
    // when there is none. The window draws it over everything.
    static constexpr float kNoticeSeconds = 10.0f;
    void ShowNotice(std::string text, float seconds = kNoticeSeconds);
    const std::string& notice() const { return notice_; }

    // Saving progress stopped working (reason in plain words) or works again
    // (reason empty): the player is told on screen, the trace records it,
    // and stderr hears of it unless whoever found it has said so already.
    void ReportSaving(std::string_view reason, std::string_view where, bool toStderr);

    // Asked to quit, by a behaviour (the quit panel) or by the player closing
    // the window; a script played in the window tells the two apart.
    void Quit(bool byWindow = false);
    bool quitRequested() const { return quit_; }
    // Where the game cannot end (a web page), the quit is taken back and the
    // window goes on with another scene.
    void CancelQuit() { quit_ = false; closedByWindow_ = false; }
    bool closedByWindow() const { return closedByWindow_; }

private:
    Trace trace_;
    GameClock clock_;
    Random random_;
    Random lookRandom_;
    ScreenState screen_;
    PlayerOptions options_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<Browser> browser_;
    WebAddresses web_;
    std::unique_ptr<Tweener> tweens_;
    Scheduler scheduler_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<SceneManager> scenes_;
    std::function<void()> inputHook_;
    std::function<void()> frameStartHook_;
    std::string notice_;
    float noticeLeft_ = 0;
    bool audioPaused_ = false;
    bool quit_ = false;
    bool closedByWindow_ = false;
};

}  // namespace rm
