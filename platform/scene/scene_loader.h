#pragma once
// Builds scenes from their JSON files: objects, tags, transforms, components
// and behaviour fields through the type registry, with templates for repeated
// objects. Errors name the file, the JSON pointer and what was expected.
//
// A scene file may include others ("include": a list of paths relative to its
// own folder, inside the folder of the scene's top file). Their templates join
// one set and their objects come in order, each included file's before the
// objects of the file that includes it, so a scene spread over files builds
// the same objects as one written in a single file. An error inside an
// included file names that file and the pointer within it.
//
// Loading takes time and memory in proportion to the objects built, whatever
// the file's nesting: the file is read without recursion, objects are built
// from an explicit stack, and templates are merged in place rather than copied.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"

namespace rm {

class Engine;
class Scene;
class SceneObject;
class Component;
class TypeDesc;
struct FieldDesc;

struct LoadError {
    std::string file;
    std::string pointer;   // JSON pointer of the offending value
    std::string expected;  // what should have been there
    std::string message() const;
};

// Limits that keep a damaged or hostile file from taking the game down.
constexpr int kMaxTemplateBase = 8;            // templates based on templates
constexpr int kMaxObjectDepth = 128;           // parents above an object
constexpr std::uint64_t kMaxSceneObjects = 250000;
constexpr int kMaxIncludeDepth = 16;           // files including files
constexpr std::size_t kMaxSceneFiles = 256;    // files one scene is read from

// A scene build that can be spread over frames: Parse, then Build until it
// returns true, then Finish resolves object references and hands the scene over.
class SceneBuild {
public:
    SceneBuild(Engine& engine, std::string file, int buildIndex);
    ~SceneBuild();

    enum class Status { More, Done, Failed };

    bool Parse(LoadError& err);
    // Parse from text already in memory; file only names it in errors.
    bool ParseText(const std::string& text, LoadError& err);
    // Builds up to budget objects.
    Status Build(int budget, LoadError& err);
    bool Finish(LoadError& err);
    std::unique_ptr<Scene> TakeScene();

    float progress() const;
    // The files the scene is read from, its top file first, as far as Parse got.
    const std::vector<std::string>& files() const { return files_; }
    // Every object the build makes, templates expanded.
    std::uint64_t totalObjects() const { return total_; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Where a value sits in the file, kept as a tree so a JSON pointer is
    // spelled out only for an error.
    struct PathNode {
        enum Kind : std::uint8_t { Root, Template, Child };
        std::size_t parent;
        std::size_t index;  // in "objects", in "children", or the template's number
        Kind kind;
        std::uint32_t file;  // in files_
    };
    // A file's own objects, as they come in the scene.
    struct Part {
        std::uint32_t file;
        const JsonNode* objects;
    };
    struct Frame {
        const JsonNode* node;
        std::size_t path;
        SceneObject* parent;
        int depth;
    };
    // An object and the templates under it, instance first.
    struct Layer {
        const JsonNode* node;
        std::size_t path;
    };
    // A list merged over the layers, base first: a component or child and where it was written.
    struct Item {
        const JsonNode* node;
        std::size_t layer;
        std::size_t index;
    };
    struct MergedList {
        std::vector<Item> items;
        std::size_t notAList = kNone;  // the layer whose value replaced the list with something else
    };
    struct FieldFix {
        Component* component;
        const TypeDesc* type;
        const FieldDesc* field;
        std::string_view name;
        const JsonNode* value;
        std::size_t path;       // of the layer that wrote the component
        std::size_t slot;       // its place in that layer's list
    };
    // Objects under a template, counted once: whether its children are a list, and how many objects it adds.
    struct KidCount {
        bool list = false;
        std::uint64_t objects = 0;
    };

    bool Start(LoadError& err);
    bool AddFile(std::uint32_t file, const std::string& folder, int depth, LoadError& err);
    bool ReadInclude(std::uint32_t from, const std::string& folder, std::size_t slot, const JsonNode& entry,
                     int depth, LoadError& err);
    bool IndexTemplates(LoadError& err);
    bool CountAll(LoadError& err);
    KidCount BaseKids(const JsonNode& node) const;
    std::uint64_t SubtreeCount(const JsonNode& node) const;
    bool BuildOne(const Frame& f, LoadError& err);
    bool ResolveLayers(const Frame& f, LoadError& err);
    struct Found {
        const JsonNode* value;
        std::size_t layer;
    };
    // A key's value from the first layer that has it.
    Found Lookup(const char* key) const;
    void Merge(const char* key, MergedList& out) const;
    bool AddComponents(SceneObject& obj, LoadError& err);
    std::string PointerOf(std::size_t path) const;
    std::size_t AddPath(std::size_t parent, std::size_t index, PathNode::Kind kind, std::uint32_t file = 0);
    LoadError Error(std::size_t path, const std::string& suffix, std::string expected) const;

    Engine& engine_;
    std::string file_;
    int buildIndex_;
    // One document per file read, in files_'s order; the nodes stay where they are.
    std::vector<std::unique_ptr<JsonDocument>> docs_;
    std::vector<std::string> files_;
    std::vector<std::uint32_t> openFiles_;   // the chain of includes being read
    std::vector<Part> parts_;
    std::vector<std::uint32_t> templateFiles_;  // the files with templates, in order
    std::vector<std::string_view> templateNames_;
    std::vector<const JsonNode*> templateDefs_;
    std::vector<std::size_t> templatePaths_;
    std::vector<KidCount> templateKids_;
    std::unordered_map<std::string_view, std::size_t> templateIds_;
    std::unique_ptr<Scene> scene_;
    std::vector<PathNode> paths_;
    std::vector<Frame> stack_;
    std::vector<Layer> layers_;     // of the object being built
    MergedList merged_;             // scratch for components and children
    std::vector<FieldFix> refs_;
    // Each field's value as the registry reads it, kept from one component
    // to the next so reading it again reuses its room.
    std::unordered_map<const FieldDesc*, nlohmann::json> fieldValues_;
    std::uint64_t total_ = 0;
    std::uint64_t built_ = 0;
};

// Loads a whole scene file at once.
std::unique_ptr<Scene> LoadSceneFile(Engine& engine, const std::string& file, int buildIndex, LoadError& err);

}  // namespace rm
