#pragma once
// Clock pickups, on the player's vehicle: each one taken adds the run's time
// bonus to the level clock and comes back 20 s after it was taken. Pickups of
// different levels share names, so a return goes to the very object taken.
#include <array>
#include <cstddef>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class timerincrease : public Behaviour {
public:
    int a = 0;  // the run's bonus choice: 0, 1 or 2
    int i = 0;  // the pickup last taken: 1, 2 or 3
    ObjectRef sound;

    void Start() override;
    void OnTriggerEnter(const Contact& c) override;
    // Brings back the pickup whose return is due: the earliest one taken.
    void wait();

    static void Describe(TypeInfo<timerincrease>& t) {
        t.field("a", &timerincrease::a)
            .field("i", &timerincrease::i)
            .field("sound", &timerincrease::sound)
            .op("wait", &timerincrease::wait);
    }

private:
    // Pickups taken and not yet back, oldest first. Every return waits the
    // same time, so they fall due in the order they were taken.
    std::array<ObjectRef, 8> pending_{};
    std::size_t pendingFirst_ = 0, pendingCount_ = 0;
};

}  // namespace rm
