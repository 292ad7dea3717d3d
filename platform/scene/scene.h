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
    SceneObject* Find(std::string_view name) const {
        // Found, with no name holding a slash: the key holds none either, so
        // it is a name and not a path, and the key need not be scanned. Kept
        // here so the common case costs no call.
        auto it = byName_.find(name);
        if (it != byName_.end() && slashedNames_ == 0) return it->second.FirstWhere(Findable);
        return FindPathOrName(name, it);
    }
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
    // The objects of one name (or tag) in scene order. The first is held in
    // the entry itself: most names are unique, and Find then reads no further.
    // The entry stays two words, so a map node stays within one cache line.
    struct Entries {
        SceneObject* head = nullptr;
        std::unique_ptr<std::vector<SceneObject*>> rest;  // the others, made when needed
        template <class F>
        SceneObject* FirstWhere(F keep) const {
            if (head && keep(head)) return head;
            if (rest)
                for (SceneObject* o : *rest)
                    if (keep(o)) return o;
            return nullptr;
        }
    };
    using Index = std::unordered_map<std::string, Entries, StringHash, std::equal_to<>>;
    SceneObject* FindPathOrName(std::string_view name, Index::const_iterator it) const;
    static void IndexAdd(Index& idx, const std::string& key, SceneObject* obj);
    static void IndexRemove(Index& idx, const std::string& key, SceneObject* obj);
    static SceneObject* FirstActive(const Index& idx, std::string_view key);
    SceneObject* WalkPath(std::string_view path, bool activeOnly) const;
    static bool Findable(const SceneObject* o) { return o->activeInHierarchy_ && !o->destroying_; }
    void AddName(SceneObject& obj);
    void RemoveName(SceneObject& obj, const std::string& name);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::uint64_t nextOrder_ = 0;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    Index byName_;
    Index byTag_;
    std::size_t slashedNames_ = 0;  // objects whose own name holds a slash
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<SceneObject*> pendingDestroy_;
    bool behavioursDirty_ = false;
};

}  // namespace rm
