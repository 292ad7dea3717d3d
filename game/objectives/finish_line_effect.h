#pragma once
// The finish-line effect: every passing "collider_bike" places it at the
// finish chosen by the stored level conditions, and the player's first pass
// makes it visible.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class collider_to_create_finish_line : public Behaviour {
public:
    bool second = true;  // the player has not passed yet
    int rank = 0;        // "collider_bike" objects that have passed

    void OnTriggerEnter(const Contact& c) override;
    void fx1();

    static void Describe(TypeInfo<collider_to_create_finish_line>& t) {
        t.field("second", &collider_to_create_finish_line::second)
            .field("rank", &collider_to_create_finish_line::rank)
            .op("fx1", &collider_to_create_finish_line::fx1);
    }
};

}  // namespace rm
