#pragma once
// A level's own sky. While the object it sits on is switched on (a level
// group), the cameras it names clear to its colour; they get their own colour
// back when it goes off, so the next level or the menu keeps the day sky.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class LevelSky : public Behaviour {
public:
    std::vector<ObjectRef> cameras;
    Color background{0.45f, 0.65f, 0.9f, 1};

    void Start() override;
    void OnActiveChanged(bool active) override;
    void OnDestroying() override { Restore(); }

    static void Describe(TypeInfo<LevelSky>& t) {
        t.field("cameras", &LevelSky::cameras).field("background", &LevelSky::background);
    }

private:
    void Apply();
    void Restore();
    std::vector<Color> own_;  // each camera's colour before this sky, while applied
    bool applied_ = false;
};

}  // namespace rm
