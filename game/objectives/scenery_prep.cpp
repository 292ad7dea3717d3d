/*
 * Walks the hierarchy under XXX recursively and hands each object it visits to checker, which adds
 * or removes components. The walk ends early at the object named kStopAt, and nothing happens when
 * XXX refers to no object.
 */
#include "game/objectives/scenery_prep.h"

#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace rm {

void mesher::MESH_FOR_ALL() {
    if (SceneObject* root = XXX.get()) FindTransform(*root, kStopAt);
}

SceneObject* mesher::FindTransform(SceneObject& parent, std::string_view name) {
    // Tested before checker runs, so the stop object keeps its components. The non-null result
    // then unwinds every level of the recursion, which leaves its children and all later siblings
    // unvisited too.
    if (parent.name() == name) return &parent;
    checker(parent);
    const Transform& t = parent.transform();
    // Index-based: preparing a child adds components, never children.
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (SceneObject* found = FindTransform(t.child(i).gameObject(), name)) return found;
    return nullptr;
}

void mesher::checker(SceneObject& obj) {
    if (obj.GetComponent<MeshRenderer>() && !obj.GetComponent<Collider>()) obj.AddComponent<MeshCollider>();
    if (Animator* a = obj.GetComponent<Animator>()) obj.RemoveComponent(*a);
    if (Animation* a = obj.GetComponent<Animation>()) obj.RemoveComponent(*a);
}

// The op takes no arguments, so it runs the whole walk from XXX.
void mesher::FindTransformOp() { MESH_FOR_ALL(); }

void mesher::checkerOp() {
    if (SceneObject* root = XXX.get()) checker(*root);
}

void mesher::Describe(TypeInfo<mesher>& t) {
    t.field("XXX", &mesher::XXX)
        .op("MESH_FOR_ALL", &mesher::MESH_FOR_ALL)
        .op("FindTransform", &mesher::FindTransformOp)
        .op("checker", &mesher::checkerOp);
}

}  // namespace rm
