#pragma once
// Guidance arrows: one turns each frame toward the current goal of the level
// and stage, the other keeps an object facing one point.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class ArrowHandler : public Behaviour {
public:
    ObjectRef arrow;  // while it is not switched on by its own flag, nothing turns

    void Update() override;
    static void Describe(TypeInfo<ArrowHandler>& t) { t.field("arrow", &ArrowHandler::arrow); }
};

class ArrowLookAt : public Behaviour {
public:
    ObjectRef point;  // may be destroyed; the object then keeps its last rotation

    void Update() override;
    static void Describe(TypeInfo<ArrowLookAt>& t) { t.field("point", &ArrowLookAt::point); }
};

}  // namespace rm
