#pragma once
// A HUD button: press, release and click send an operation by name to a
// target object, with an optional integer argument. Touches, clicks, keys and
// pads all arrive here as presses and releases.
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class Button : public Component {
public:
    ObjectRef target;          // defaults to this object
    std::string onPress;
    std::string onRelease;
    std::string onClick;       // a release that follows a press on this button
    int argument = 0;
    bool hasArgument = false;
    // Keyboard / pad binding names, e.g. "left", "boost", "pause"; several may
    // be given, separated by commas or spaces ("up, confirm").
    std::string key;
    // A value the button sets (a slider, a chooser) rather than an action:
    // while it has a dialog's focus, Left and Right send onStep with -1 or
    // +1 instead of moving the focus. A finger that holds it and moves sends
    // onDrag; touchPoint() tells where the finger is.
    std::string onStep;
    std::string onDrag;
    // The area that takes touches, in local units; (0, 0) takes the size of
    // the object's picture (image, sprite, field) or a unit square.
    Vec2 size{0, 0};

    bool pressed() const { return pressed_; }
    // Whether a press would be taken now: enabled, on a switched-on object,
    // under no disabled canvas.
    bool interactable() const;
    void Press();
    // Sends the release, and the click when it was pressed.
    void Release();
    // The finger slid away: the release goes out, the click does not.
    void Cancel();
    // Takes input and can be seen: interactable and not scaled to nothing.
    bool shown() const;
    // Lets go of a press without sending anything: the button was hidden,
    // disabled or switched off under the finger, so its release is no
    // action, and a finger still down never holds it on again.
    void Drop() { pressed_ = false; }
    void OnEnabledChanged() override {
        if (!enabled()) Drop();
    }
    void OnActiveChanged(bool active) override {
        if (!active) Drop();
    }
    bool HasKey(std::string_view name) const;
    bool steps() const { return !onStep.empty(); }
    // Sends onStep with direction (-1 or +1); false when it takes no steps.
    bool Step(int direction);
    // The finger that holds it went to hudPoint (HUD space): sends onDrag.
    void Drag(Vec2 hudPoint);
    // Where the finger that pressed it last was, in HUD space; set before
    // the press goes out, so a slider can jump to it.
    Vec2 touchPoint() const { return touchPoint_; }
    void SetTouchPoint(Vec2 p) {
        touchPoint_ = p;
        touched_ = true;
    }
    // Held by a finger or the mouse, not by a key: only then is touchPoint
    // where the player means.
    bool touched() const { return touched_ && pressed_; }
    void ForgetTouch() { touched_ = false; }
    // The button whose press, release or click is being sent right now, or
    // null: a control that holds on while pressed learns which button holds it.
    static const Button* sending() { return sending_; }

    static void Describe(TypeInfo<Button>& t);

private:
    void Send(const std::string& op);
    bool pressed_ = false;
    Vec2 touchPoint_{0, 0};
    bool touched_ = false;
    static const Button* sending_;
};

}  // namespace rm
