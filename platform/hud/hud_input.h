#pragma once
// Turns touches, clicks and named keys into HUD button events, so the game
// only ever sees buttons being pressed and released. Pointers are touches or
// the mouse, each with its own id, so several fingers can hold several
// buttons at once. Keys and pad buttons arrive by binding name ("left",
// "boost", "pause", ...) and press every button bound to that name that a
// touch at its centre would reach (reach.h): one slid off screen, hidden or
// under a dialog takes no key. While a dialog is up (dialog_focus.h) one of
// its buttons has the focus, its default at first: "left" and "right" move
// the focus along its row instead of pressing their own buttons (or step the
// focused button's value, when it takes steps), "up" and "down" move it to
// the row above or below, and "confirm" presses the focused button. Each key press is traced as "key"
// with the buttons it pressed. Typing goes to the focused input field.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/hud/dialog_focus.h"
#include "platform/scene/handle.h"

namespace rm {

class Button;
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
    // A finger or the held mouse moved: the button it holds hears of it (a
    // slider follows the finger), wherever the finger now is.
    void PointerMove(long long pointerId, Vec2 hudPoint);

    // Returns how many buttons the key pressed (a focus move counts as one);
    // 0 when nothing on screen takes it.
    int KeyDown(Scene& scene, std::string_view name);
    void KeyUp(std::string_view name);

    // The focused button of the dialog in front, null when no dialog is up.
    // Follows the scene: a new dialog starts on its default, and a focused
    // button that went out of reach hands the focus back to it.
    Button* Focus(Scene& scene);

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
    void MoveFocus(int step);
    // To the nearest button of the next row up (-1) or down (+1); false at the end.
    bool MoveFocusRow(int step);

    DialogButtons dialog_;
    ObjectRef focusPanel_, focusButton_;

    std::array<Held, kMaxPointers> pointers_{};
    std::vector<KeyHold> keys_;
    ObjectRef focused_;
};

}  // namespace rm
