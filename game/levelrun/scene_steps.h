#pragma once
// The small scene steps the level-run behaviours repeat: switch an object on
// or off, hide it by scaling it to zero, flip a rigid body, enable a
// component. Each takes what may be missing (an empty handle, a list too
// short, an object without the component) and then leaves its step undone.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/hud/button.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace rm::steps {

// Element i of an authored list, or null when the list is short or the object gone.
inline SceneObject* At(const std::vector<ObjectRef>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

inline void SetActive(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
inline void SetActive(const ObjectRef& r, bool on) { SetActive(r.get(), on); }

inline void SetScale(SceneObject* o, float s) {
    if (o) o->transform().SetLocalScale(Vec3(s));
}
inline void ScaleToZero(SceneObject* o) { SetScale(o, 0.0f); }

inline void SetKinematic(SceneObject* o, bool on) {
    if (!o) return;
    if (auto* rb = o->GetComponent<RigidBody>()) rb->SetKinematic(on);
}

template <class T>
void Enable(SceneObject* o, bool on) {
    if (!o) return;
    if (auto* c = o->GetComponent<T>()) c->SetEnabled(on);
}

// The pause button drawn and pressable, or neither.
inline void ShowPauseButton(SceneObject* button, bool on) {
    Enable<MeshRenderer>(button, on);
    Enable<Button>(button, on);
}

// Elements first..last of a list, each scaled to s.
inline void ScaleRange(const std::vector<ObjectRef>& list, std::size_t first, std::size_t last, float s) {
    for (std::size_t i = first; i <= last; ++i) SetScale(At(list, i), s);
}

// Sets the local y, keeping x and z.
inline void SetLocalY(SceneObject* o, float y) {
    if (!o) return;
    Vec3 p = o->transform().localPosition();
    p.y = y;
    o->transform().SetLocalPosition(p);
}

// The first active object of that name in the object's scene.
inline SceneObject* FindIn(const SceneObject& self, std::string_view name) { return self.scene().Find(name); }

}  // namespace rm::steps
