/*
 * Turns presses, releases, drags and steps into named messages to the target, or to the button's
 * own object when no target is set. Press and Release frame the held state that Cancel and Drag
 * depend on, and a click goes out only when a release finds that state set. Input is first checked
 * against the object, its component and its canvases.
 */
#include "platform/hud/button.h"

#include <cmath>

#include "platform/hud/canvas.h"
#include "platform/scene/scene_object.h"

namespace rm {

const Button* Button::sending_ = nullptr;

void Button::Send(const std::string& op) {
    if (op.empty()) return;
    SceneObject* t = target ? target.get() : &gameObject();
    if (!t) return;
    // An operation may press another button in turn; the outer one is back after it.
    const Button* outer = sending_;
    // Shared by all buttons and set only while the message runs, so the receiver can ask which
    // button sent it.
    sending_ = this;
    if (hasArgument) t->SendMessage(op, argument);
    else t->SendMessage(op);
    sending_ = outer;
}

bool Button::interactable() const {
    return enabled() && gameObject().activeInHierarchy() && CanvasesEnabled(gameObject());
}

bool Button::shown() const {
    if (!interactable()) return false;
    const Vec3 s = transform().lossyScale();
    return std::fabs(s.x) > 1e-6f && std::fabs(s.y) > 1e-6f;
}

void Button::Press() {
    if (!interactable()) {
        // The touch is forgotten too, so a later key press is not taken for a finger.
        touched_ = false;
        return;
    }
    pressed_ = true;
    Send(onPress);
}

void Button::Release() {
    const bool wasPressed = pressed_;
    // Cleared before the checks and sends: the receiver sees the button up, and one disabled
    // meanwhile does not stay held.
    pressed_ = false;
    touched_ = false;
    if (!interactable()) return;
    Send(onRelease);
    if (wasPressed) Send(onClick);
}

void Button::Cancel() {
    const bool wasPressed = pressed_;
    pressed_ = false;
    touched_ = false;
    if (!interactable() || !wasPressed) return;
    Send(onRelease);
}

bool Button::Step(int direction) {
    if (onStep.empty() || !interactable()) return false;
    SceneObject* t = target ? target.get() : &gameObject();
    if (!t) return false;
    const Button* outer = sending_;
    sending_ = this;
    // The direction goes as the argument, whatever argument and hasArgument say.
    t->SendMessage(onStep, direction);
    sending_ = outer;
    return true;
}

void Button::Drag(Vec2 hudPoint) {
    // The point is kept even when nothing is sent.
    touchPoint_ = hudPoint;
    if (pressed_ && interactable()) Send(onDrag);
}

// Matches whole words: with "up, confirm", the first pass compares "up", the next skips the comma
// and space and compares "confirm"; "con" matches neither.
bool Button::HasKey(std::string_view name) const {
    if (name.empty()) return false;
    std::string_view rest = key;
    while (!rest.empty()) {
        const auto start = rest.find_first_not_of(", ");
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const auto end = rest.find_first_of(", ");
        const std::string_view word = rest.substr(0, end);
        if (word == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end);
    }
    return false;
}

void Button::Describe(TypeInfo<Button>& t) {
    t.field("target", &Button::target)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("onClick", &Button::onClick)
        .field("argument", &Button::argument)
        .field("hasArgument", &Button::hasArgument)
        .field("onStep", &Button::onStep)
        .field("onDrag", &Button::onDrag)
        .field("key", &Button::key)
        .field("size", &Button::size)
        .op("Press", &Button::Press)
        .op("Release", &Button::Release);
}

}  // namespace rm
