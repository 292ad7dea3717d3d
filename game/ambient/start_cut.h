#pragma once
// A level that has no use for a shot the whole town opens on (the lift rising,
// in a level that never goes near the lift) cuts it: when the level's group
// starts, the objects it names are switched off, so the ride camera has the
// screen from the first frame.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class StartCut : public Behaviour {
public:
    std::vector<ObjectRef> off;

    void Start() override;

    static void Describe(TypeInfo<StartCut>& t) { t.field("off", &StartCut::off); }
};

}  // namespace rm
