/*
 * Looks for canvases from the object itself up to the root; IsHudObject counts a disabled one too,
 * and CanvasesEnabled is true when there is none.
 */
#include "platform/hud/canvas.h"

#include "platform/scene/scene_object.h"

namespace rm {

bool IsHudObject(const SceneObject& obj) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

bool CanvasesEnabled(const SceneObject& obj) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && !c->enabled()) return false;
    return true;
}

}  // namespace rm
