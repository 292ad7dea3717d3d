#pragma once
// Mission zones, on the player: reaching the level's named zone plays its
// closing cut-scene (or completes the level) and closes the level group.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class characterCollider : public Behaviour {
public:
    void OnTriggerEnter(const Contact& c) override;
    static void Describe(TypeInfo<characterCollider>&) {}
};

}  // namespace rm
