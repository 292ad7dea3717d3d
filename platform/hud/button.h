#pragma once
// A HUD button: press, release and click send an operation by name to a
// target object, with an optional integer argument. Touches, clicks, keys and
// pads all arrive here as presses and releases.
#include <string>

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
    std::string key;           // keyboard / pad binding name, e.g. "left", "boost", "pause"

    bool pressed() const { return pressed_; }
    // A disabled button, or one on a switched-off object, ignores both.
    void Press();
    void Release();

    static void Describe(TypeInfo<Button>& t);

private:
    void Send(const std::string& op);
    bool pressed_ = false;
};

}  // namespace rm
