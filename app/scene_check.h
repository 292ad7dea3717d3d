#pragma once
// Every scene of a scenes folder built once, away from the running game, so a
// broken scene is found before the first frame rather than when a player
// reaches it.
#include <string>
#include <vector>

namespace rm {

struct SceneCheck {
    int scenes = 0;                     // listed in scenes.json
    std::vector<std::string> problems;  // each naming the file, the JSON pointer and what was expected
    bool ok() const { return problems.empty(); }
};

// Reads dir/scenes.json and builds each scene it lists: JSON, types, fields
// and references. The game's types must be registered.
SceneCheck CheckScenes(const std::string& dir);

}  // namespace rm
