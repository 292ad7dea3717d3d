#pragma once
// The target's health on the HUD while a ramming mission is on: the bar of
// the enemy car the player last hurt, or, before the first hit and once that
// car is beaten, of the nearest one still to beat. It mirrors the bar the
// car carries over its roof, which the guidance arrow and the smoke hide.
// The item's children show only while there is a target in a run still
// being played.
#include <cstddef>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class TargetHealth : public Behaviour {
public:
    ObjectRef enemies;  // the object whose enemy health lists the cars' bars
    ObjectRef fill;     // the HUD bar's clipped sprite
    int target = -1;    // for the runner and tests: the slot shown, -1 for none

    void Start() override;
    void Update() override;

    static void Describe(TypeInfo<TargetHealth>& t) {
        t.field("enemies", &TargetHealth::enemies).field("fill", &TargetHealth::fill).field("target", &TargetHealth::target);
    }

private:
    void Show(bool on);

    std::vector<float> last_;  // each bar's fill a frame ago; sized once
    bool shown_ = true;
};

}  // namespace rm
