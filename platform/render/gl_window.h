#pragma once
// The game's window and its OpenGL context: desktop GL 3.3 core where there
// is one, OpenGL ES 3.0 otherwise. With SDL_VIDEODRIVER=offscreen it makes a
// real context without any display, for screenshots and tests.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace rm {

struct WindowConfig {
    std::string title = "Ride Missions";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    bool landscapeLeft = true;   // phones: keep the game in landscape-left
    bool gles = false;           // ask for OpenGL ES 3.0 only, as on phones
};

class GlWindow {
public:
    // Null with a message when no window or context can be made.
    static std::unique_ptr<GlWindow> Create(const WindowConfig& config, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    bool gles() const { return gles_; }
    const std::string& description() const { return description_; }
    // Pixels to draw into, and the window's size in its own coordinates
    // (larger by the display's scale on high-density screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    void SetVsync(bool on);
    // Makes this window's context the one drawn with (after another was used).
    void MakeCurrent();
    void SetFullscreen(bool on);
    void Swap();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    std::string description_;
};

}  // namespace rm
