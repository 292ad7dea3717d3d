#pragma once
// A row of dots under the level cards, one a level, the centred level's dot
// bright and larger, so the player sees how far along the twelve they are
// while paging.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class LevelPageDots : public Behaviour {
public:
    ObjectRef selection;             // the object carrying the level-selection screen
    std::vector<ObjectRef> dots;     // [k] stands for level k + 1
    float litScale = 1.5f;
    Color lit{1, 0.82f, 0.16f, 1};
    Color unlit{1, 1, 1, 0.45f};

    void Update() override;

    static void Describe(TypeInfo<LevelPageDots>& t) {
        t.field("selection", &LevelPageDots::selection)
            .field("dots", &LevelPageDots::dots)
            .field("litScale", &LevelPageDots::litScale)
            .field("lit", &LevelPageDots::lit)
            .field("unlit", &LevelPageDots::unlit);
    }

private:
    int shown_ = 0;   // the level whose dot is lit; none yet
};

}  // namespace rm
