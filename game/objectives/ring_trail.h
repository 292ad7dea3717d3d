#pragma once
// A ring of a ring trail. The player's vehicle passing through counts it
// once and moves the trail on: the marker of the ring just taken goes and the
// next one shows.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class rings_collect : public Behaviour {
public:
    std::vector<ObjectRef> arrows;  // the trail's markers, in trail order
    ObjectRef sound;                // the pick-up sound
    bool once = false;              // taken

    void Start() override { once = false; }
    void OnTriggerEnter(const Contact& c) override;
    void pass() { once = true; }
    void coins() {}
    void levelClear() {}

    static void Describe(TypeInfo<rings_collect>& t) {
        t.field("arrows", &rings_collect::arrows)
            .field("sound", &rings_collect::sound)
            .field("once", &rings_collect::once)
            .op("pass", &rings_collect::pass)
            .op("coins", &rings_collect::coins)
            .op("levelClear", &rings_collect::levelClear);
    }

private:
    void Advance(int taken);
};

}  // namespace rm
