#pragma once
// The runner's lines for the scripted rider: "drive OBJ [SECONDS]" and
// "expect reached OBJ", read and checked with the rest of a script.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner_script.h"

namespace rm {

class Scene;
class SceneObject;

// Empty when the line is sound, else what was expected.
std::string DriveLine(std::size_t argc, ScriptCommand& c, const std::vector<std::string>& words);
std::string ExpectReachedLine(std::size_t argc, ScriptCommand& c);

// Whether the player's vehicle is within reach of the object; `actual` says
// how far it is for the failure message.
bool ReachedBy(const Scene& scene, const SceneObject& target, nlohmann::json& actual);

}  // namespace rm
