#pragma once
// Keeps an animated character out of its running state from the start.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class Testscript : public Behaviour {
public:
    ObjectRef anim;  // the object carrying the animator: its own, taken when it starts

    void Start() override;
    void animation() {}  // bound in the content; nothing to do
    static void Describe(TypeInfo<Testscript>& t) {
        t.field("anim", &Testscript::anim).op("animation", &Testscript::animation);
    }
};

}  // namespace rm
