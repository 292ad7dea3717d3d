#pragma once
// A loaded scene: its objects in scene order, the name and tag indexes behind
// Find, the behaviours in dispatch order, and end-of-frame removal.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/registry.h"
#include "platform/scene/scene_object.h"

namespace rm {

class Engine;
class Behaviour;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Marks the object and its subtree; they are removed at the end of the frame.
    void Destroy(SceneObject& obj);

    // First active object with this name, in scene order; a slash path walks
    // from a root. Inactive objects are not found.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    // For tools and the runner: a slash path from the root, or a bare name for
    // the first object of that name, active or not.
    SceneObject* Lookup(std::string_view pathOrName) const;

    const std::vector<SceneObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // Frame phases, in the engine's frame order.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RemoveDestroyed();
    // Tells the enabled behaviours of switched-on objects that the window lost the player's attention.
    void RaiseFocusLost();

    // Index upkeep, called by SceneObject.
    void OnRenamed(SceneObject& obj, const std::string& oldName);
    void OnRetagged(SceneObject& obj, const std::string& oldTag);
    void OnComponentAdded(SceneObject& obj, Component& c);
    void OnReparented(SceneObject& obj);

private:
    using Index = std::unordered_map<std::string, std::vector<SceneObject*>, StringHash, std::equal_to<>>;
    static void IndexAdd(Index& idx, const std::string& key, SceneObject* obj);
    static void IndexRemove(Index& idx, const std::string& key, SceneObject* obj);
    static SceneObject* FirstActive(const Index& idx, std::string_view key);
    SceneObject* WalkPath(std::string_view path, bool activeOnly) const;

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::uint64_t nextOrder_ = 0;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    Index byName_;
    Index byTag_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<SceneObject*> pendingDestroy_;
    bool behavioursDirty_ = false;
};

}  // namespace rm
