#pragma once
// A bridge that falls apart part by part once the player drives onto it:
// each part in turn drops, and a moment later can no longer be stood on.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class Bridg : public Behaviour {
public:
    ObjectRef waring;                 // the warning sign
    float timer = 0.35f;              // seconds between two parts
    std::vector<ObjectRef> BrigdePart;  // each with a kinematic rigid body and a box collider

    void Start() override;
    void OnTriggerEnter(const Contact& c) override;
    Routine DestroyBridge();
    void wait();

    static void Describe(TypeInfo<Bridg>& t) {
        t.field("waring", &Bridg::waring)
            .field("timer", &Bridg::timer)
            .field("BrigdePart", &Bridg::BrigdePart)
            .op("DestroyBridge", &Bridg::DestroyBridge)
            .op("wait", &Bridg::wait);
    }
};

}  // namespace rm
