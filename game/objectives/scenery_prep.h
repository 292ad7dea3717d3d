#pragma once
// Prepares imported scenery once when it starts: everything drawn gets a
// collider to ride against, and stray animation is taken off.
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class mesher : public Behaviour {
public:
    ObjectRef XXX;  // the root of the hierarchy to prepare

    // The walk stops at an object of this name, which is left as it is.
    static constexpr std::string_view kStopAt = "ARasdasdasdROW__";

    void Start() override { MESH_FOR_ALL(); }
    // Prepares XXX and everything under it, depth first in child order.
    void MESH_FOR_ALL();
    // The walk from parent: each object visited is prepared before its
    // children; returns the first object named name, where the walk stops.
    SceneObject* FindTransform(SceneObject& parent, std::string_view name);
    // One object: a collider where it is drawn and has none; no animator or
    // animation component.
    static void checker(SceneObject& obj);

    static void Describe(TypeInfo<mesher>& t);

private:
    void FindTransformOp();
    void checkerOp();
};

}  // namespace rm
