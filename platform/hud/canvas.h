#pragma once
// A group of HUD items switched on and off as one. Everything under a canvas
// belongs to the HUD and is drawn by the orthographic cameras; a disabled
// canvas hides its items and its buttons stop answering.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class SceneObject;

class Canvas : public Component {
public:
    static void Describe(TypeInfo<Canvas>&) {}
};

// True when the object or one of its parents carries a canvas.
bool IsHudObject(const SceneObject& obj);
// False when the object or one of its parents carries a disabled canvas.
bool CanvasesEnabled(const SceneObject& obj);

}  // namespace rm
