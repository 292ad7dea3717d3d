#pragma once
// Builds scenes from their JSON files: objects, tags, transforms, components
// and behaviour fields through the type registry, with templates for repeated
// objects. Errors name the file, the JSON pointer and what was expected.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rm {

class Engine;
class Scene;
class SceneObject;
class Component;
class TypeDesc;

struct LoadError {
    std::string file;
    std::string pointer;   // JSON pointer of the offending value
    std::string expected;  // what should have been there
    std::string message() const;
};

// A scene build that can be spread over frames: Parse, then Build until it
// returns true, then Finish resolves object references and hands the scene over.
class SceneBuild {
public:
    SceneBuild(Engine& engine, std::string file, int buildIndex);
    ~SceneBuild();

    enum class Status { More, Done, Failed };

    bool Parse(LoadError& err);
    // Builds up to budget objects.
    Status Build(int budget, LoadError& err);
    bool Finish(LoadError& err);
    std::unique_ptr<Scene> TakeScene();

    float progress() const;
    std::size_t totalObjects() const { return total_; }

private:
    struct Frame {
        std::shared_ptr<const nlohmann::json> holder;  // keeps a template-merged parent alive
        const nlohmann::json* node;                    // points into doc_ or into holder
        std::string pointer;
        SceneObject* parent;
    };
    struct FieldFix {
        Component* component;
        const TypeDesc* type;
        std::string field;
        nlohmann::json value;
        std::string pointer;
    };
    bool BuildOne(Frame& f, LoadError& err);
    bool Expand(const nlohmann::json& node, const std::string& pointer, nlohmann::json& out, LoadError& err, int depth);
    // Template definitions (and nullptr for plain child levels) above a node.
    using TemplatePath = std::vector<const nlohmann::json*>;
    std::size_t CountObjects(const nlohmann::json& list, TemplatePath& path) const;
    std::size_t CountDescendants(const nlohmann::json& node, TemplatePath& path) const;

    Engine& engine_;
    std::string file_;
    int buildIndex_;
    nlohmann::json doc_;
    nlohmann::json templates_;
    std::unique_ptr<Scene> scene_;
    std::vector<Frame> stack_;
    std::vector<FieldFix> refs_;
    std::size_t total_ = 0;
    std::size_t built_ = 0;
};

// Loads a whole scene file at once.
std::unique_ptr<Scene> LoadSceneFile(Engine& engine, const std::string& file, int buildIndex, LoadError& err);

}  // namespace rm
