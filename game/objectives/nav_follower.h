#pragma once
// A walker that keeps heading for another object over the navigation mesh.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class finding : public Behaviour {
public:
    ObjectRef target;  // the object to follow
    ObjectRef agent;   // the object carrying the navigation agent: its own, taken when it starts

    void Start() override;
    void Update() override;
    static void Describe(TypeInfo<finding>& t) { t.field("target", &finding::target).field("agent", &finding::agent); }
};

}  // namespace rm
