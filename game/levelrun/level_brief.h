#pragma once
// The instructions panel's words for the level being played: its title and
// the mission, one authored line per level, so one panel serves every level;
// and the short goal the HUD keeps on screen while riding.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class LevelBrief : public Behaviour {
public:
    ObjectRef title;                 // text mesh: "Level N"
    ObjectRef mission;               // text mesh: the level's line
    std::vector<std::string> lines;  // [0] is level 1's mission
    ObjectRef goal;                  // text mesh on the riding HUD
    std::vector<std::string> goals;  // [0] is level 1's goal, a few words

    void Start() override;

    static void Describe(TypeInfo<LevelBrief>& t);
};

}  // namespace rm
