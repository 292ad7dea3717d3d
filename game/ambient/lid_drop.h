#pragma once
// A bin whose two lids open one after the other, once, when it starts.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class animation_drop_garbage : public Behaviour {
public:
    void Start() override;
    // Opens the first lid; its completion opens the second.
    void init_drop();
    void drop2();
    static void Describe(TypeInfo<animation_drop_garbage>& t) {
        t.op("init_drop", &animation_drop_garbage::init_drop).op("drop2", &animation_drop_garbage::drop2);
    }

    struct Lid;

private:
    void Open(const Lid& lid);
};

}  // namespace rm
