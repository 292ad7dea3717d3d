#pragma once
// Turns touches, clicks and named keys into HUD button events, so the game
// only ever sees buttons being pressed and released. Pointers are touches or
// the mouse, each with its own id, so several fingers can hold several
// buttons at once. Keys and pad buttons arrive by binding name ("left",
// "boost", "pause", ...) and press every switched-on button bound to that name.
// Typing goes to the focused input field.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/handle.h"

namespace rm {

class Scene;
class InputField;

class HudInput {
public:
    static constexpr int kMaxPointers = 16;

    // hudPoint is in HUD space (hud_space.h). A touch on an input field
    // focuses it; a touch anywhere else takes the focus away.
    void PointerDown(Scene& scene, long long pointerId, Vec2 hudPoint);
    // Lifting on the button that was pressed clicks it; lifting elsewhere
    // releases it without a click.
    void PointerUp(Scene& scene, long long pointerId, Vec2 hudPoint);

    // Returns how many buttons the key pressed; 0 when nothing on screen takes it.
    int KeyDown(Scene& scene, std::string_view name);
    void KeyUp(std::string_view name);

    InputField* focusedField() const;
    bool typing() const { return focusedField() != nullptr; }
    void TypeText(std::string_view utf8);
    void Backspace();
    void Submit();
    void Blur();

    // Lets go of everything held (the window lost focus, the scene changed).
    void ReleaseAll();
    // Lets go, without a release, of held buttons that were hidden, disabled
    // or switched off since they were pressed; once a frame.
    void DropHidden();
    int heldPointers() const;

private:
    struct Held {
        long long id = 0;
        ObjectRef button;
        bool used = false;
    };
    struct KeyHold {
        std::string name;
        std::vector<ObjectRef> buttons;
    };
    Held* FindHeld(long long id);

    std::array<Held, kMaxPointers> pointers_{};
    std::vector<KeyHold> keys_;
    ObjectRef focused_;
};

}  // namespace rm
