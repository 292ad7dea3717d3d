#pragma once
// Window input to HUD buttons. The mouse acts as one more finger; touches
// are fingers of their own, several at once, and the mouse events SDL makes
// up from touches are dropped so a tap never counts twice. Keys and game
// controller buttons press the HUD buttons bound to their names that a touch
// could reach now (hud_input.h):
//   arrows / WASD, d-pad, left stick: "up" "down" "left" "right"
//   Shift, pad X or right shoulder:    "boost"
//   Space, pad left trigger:           "brake"   (right trigger: "up")
//   Esc, Android back, pad Start/Back: "pause" and "back"
//   Enter, pad A:                      "confirm"
//   pad B:                             "brake" and "back"
//   Q:                                 "quit" (the quit panel's yes)
// Pad B brakes while riding and answers a dialog or leaves a menu, since a
// ride shows no button bound to "back" and a dialog hides the ride controls.
// While an input field has the focus, the keyboard types into it instead.
// Only Ctrl+Q and closing the window quit without asking; Esc that nothing on
// screen takes does nothing. Losing the focus, being minimised or going to the
// background lets go of every button and tells the engine.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

#include "platform/core/math.h"
#include "platform/hud/hud_input.h"

namespace rm {

class Engine;

// The binding names of a key or pad button; empty when it has none.
std::span<const std::string_view> KeyBindingNames(SDL_Scancode key);
std::span<const std::string_view> PadBindingNames(SDL_GameControllerButton button);

class SdlInput {
public:
    static constexpr long long kMousePointer = -1;

    explicit SdlInput(Engine& engine);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Handles every pending window event; installed as the engine's input hook.
    void Poll();
    void Handle(const SDL_Event& e);
    // The window's size in its own coordinates (those of mouse events).
    void SetWindowSize(glm::ivec2 size) { windowSize_ = size; }
    // Gets every tap first (an advert covering the screen); true keeps it.
    void SetTapInterceptor(std::function<bool(Vec2 hudPoint)> f) { intercept_ = std::move(f); }
    // Told when the window's size changes.
    void SetResizeHandler(std::function<void()> f) { onResize_ = std::move(f); }
    // Gets every key and pad press first, by binding name (an advert covering
    // the screen); true keeps it from the buttons.
    void SetKeyInterceptor(std::function<bool(std::string_view name)> f) { interceptKey_ = std::move(f); }

    HudInput& hud() { return hud_; }

private:
    // Returns how many buttons hold the name now.
    int NameDown(std::string_view name);
    void NamesDown(std::span<const std::string_view> names);
    void NameUp(std::string_view name);
    void Down(long long pointer, Vec2 pixel, Vec2 area);
    void Up(long long pointer, Vec2 pixel, Vec2 area);
    void Axis(int axis, float value);
    void LetGoOfEverything();
    void FocusLost();
    void KeyDown(const SDL_KeyboardEvent& k);

    Engine& engine_;
    HudInput hud_;
    glm::ivec2 windowSize_{1280, 720};
    std::function<bool(Vec2)> intercept_;
    std::function<void()> onResize_;
    std::function<bool(std::string_view)> interceptKey_;
    // How many keys, pad buttons and axes hold each binding name now.
    struct Holder {
        std::string_view name;
        int count = 0;
        int buttons = 0;   // how many the first press took
    };
    std::array<Holder, 16> holders_{};
    std::array<signed char, SDL_CONTROLLER_AXIS_MAX> axisState_{};
    std::array<long long, HudInput::kMaxPointers> swallowed_{};
    bool textInput_ = false;
};

}  // namespace rm
