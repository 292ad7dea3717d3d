#include "game/riding/press_holder.h"

#include "platform/hud/button.h"
#include "platform/scene/scene_object.h"

namespace rm {

void PressHolder::Take() {
    const Button* b = Button::sending();
    byButton_ = b != nullptr;
    button_ = b ? ObjectRef(&b->gameObject()) : ObjectRef();
}

void PressHolder::Clear() {
    byButton_ = false;
    button_.reset();
}

bool PressHolder::Lost() {
    if (!byButton_) return false;
    SceneObject* o = button_.get();
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (b && b->pressed() && b->shown()) return false;
    // Hidden under the finger: the finger, still down, must not hold it on again.
    if (b) b->Drop();
    Clear();
    return true;
}

}  // namespace rm
