#pragma once
// The game in its window, one frame at a time: input, the engine's frame,
// sound, the demo adverts, drawing, and keeping to the frame rate. The free
// play loop and a script watched in the window both run frames through here.
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/frame_pacer.h"
#include "app/options.h"
#include "platform/render/quality.h"
#include "platform/settings/player_options.h"

namespace rm {

class AudioOutput;
class DemoAds;
class Engine;
class GlWindow;
class Renderer;
class Scene;
class SdlInput;
struct RenderStats;

// The picture quality a run draws at: the command line's when given (it wins
// for that run), else the player's stored choice; nothing leaves it to the
// GL driver.
std::optional<Quality> ChosenQuality(const AppOptions& options, QualityChoice stored);

// Over a frame no camera drew: the words "No camera" in the middle, not black.
void DrawNoCamera(Renderer& renderer, glm::ivec2 size, RenderStats& stats);

class WindowSession {
public:
    // Null with the reason when no window or renderer can be made. Video
    // must be started. The pacer holds the frame rate (the real clock unless
    // a test gives its own).
    static std::unique_ptr<WindowSession> Open(Engine& engine, const AppOptions& options, std::string& error,
                                               FramePacer pacer = FramePacer::Real());
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // One frame of dt seconds of real time, drawn and shown; no waiting.
    void Frame(float dt);
    // Waits out the rest of the frame at the game's frame rate, or of a
    // frame of the given seconds.
    void Pace();
    void Pace(double frameSeconds);
    // Plays at real time until the game quits (the quit panel's yes,
    // Ctrl+Q, the window closed), or for frames frames when given. Each frame
    // advances the game by the real time it took, on the pacer's clock.
    void Play(long frames = -1);

private:
    WindowSession(Engine& engine, FramePacer pacer);
    void SayNoCamera(Scene* scene);
    // Makes the renderer again when the player picks another quality.
    void FollowQuality();

    Engine& engine_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<AudioOutput> audio_;
    DemoAds* ads_ = nullptr;
    FramePacer pacer_;
    int vsync_ = 0;
    bool landscape_ = false;
    bool qualityFlag_ = false;
    QualityChoice quality_ = QualityChoice::Auto;
    const Scene* toldNoCamera_ = nullptr;
};

}  // namespace rm
