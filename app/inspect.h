#pragma once
// Reading and writing the game's state by name, for the runner and dumps.
#include <string>

#include <nlohmann/json.hpp>

namespace rm {

class SceneObject;
class Scene;

// A script value: JSON where it parses (numbers, true, [1,2,3], "text"), else the bare text.
nlohmann::json ParseScriptValue(const std::string& text);

// Shared game state fields. Empty on success, else what was expected.
std::string SetRecordField(const std::string& field, const std::string& value, Scene* scene);
bool ReadRecordField(const std::string& field, nlohmann::json& out, std::string& why);
nlohmann::json DumpRecord();

std::string SetComponentField(SceneObject& obj, const std::string& type, const std::string& field,
                              const std::string& value);
bool ReadComponentField(const SceneObject& obj, const std::string& type, const std::string& field,
                        nlohmann::json& out, std::string& why);
nlohmann::json DumpObject(const SceneObject& obj);

// Numbers within tol; booleans against true/false/1/0; null against null/none; else the text.
bool ValueMatches(const nlohmann::json& actual, const std::string& expected, float tol);

}  // namespace rm
