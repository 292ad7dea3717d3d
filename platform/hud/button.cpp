#include "platform/hud/button.h"

#include "platform/scene/scene_object.h"

namespace rm {

void Button::Send(const std::string& op) {
    if (op.empty()) return;
    SceneObject* t = target ? target.get() : &gameObject();
    if (!t) return;
    if (hasArgument) t->SendMessage(op, argument);
    else t->SendMessage(op);
}

void Button::Press() {
    if (!enabled() || !gameObject().activeInHierarchy()) return;
    pressed_ = true;
    Send(onPress);
}

void Button::Release() {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (!enabled() || !gameObject().activeInHierarchy()) return;
    Send(onRelease);
    if (wasPressed) Send(onClick);
}

void Button::Describe(TypeInfo<Button>& t) {
    t.field("target", &Button::target)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("onClick", &Button::onClick)
        .field("argument", &Button::argument)
        .field("hasArgument", &Button::hasArgument)
        .field("key", &Button::key)
        .op("Press", &Button::Press)
        .op("Release", &Button::Release);
}

}  // namespace rm
