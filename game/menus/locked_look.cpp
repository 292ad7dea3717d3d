/*
 * Greys out a ride button and restores it from a look saved beforehand. ReadRideLook must run
 * before the button is first locked, or the grey and the locked text would be saved as its open
 * look.
 */
#include "game/menus/locked_look.h"

#include "platform/hud/button.h"
#include "platform/hud/hud_image.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

SceneObject* Child(const SceneObject* o, const char* name) {
    Transform* t = o ? o->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

RideLook ReadRideLook(const SceneObject* button) {
    RideLook look;
    if (!button) return look;
    if (const auto* image = button->GetComponent<Image>()) look.color = image->color;
    if (const SceneObject* label = Child(button, "Label"))
        if (const auto* text = label->GetComponent<TextMesh>()) look.label = text->text;
    // Set even when the image or label is missing; only a null button leaves it false.
    look.read = true;
    return look;
}

void ShowRideLocked(SceneObject* button, bool locked, const RideLook& open) {
    // Without a look that was read, unlocking would paint the default white and an empty label
    // over the button.
    if (!button || !open.read) return;
    if (auto* image = button->GetComponent<Image>()) image->color = locked ? kLockedGrey : open.color;
    if (SceneObject* label = Child(button, "Label"))
        if (auto* text = label->GetComponent<TextMesh>()) text->text = locked ? kLockedLabel : open.label;
    if (SceneObject* icon = Child(button, "Icon")) icon->SetActive(!locked);
    if (auto* b = button->GetComponent<Button>()) b->SetEnabled(!locked);
}

}  // namespace rm
