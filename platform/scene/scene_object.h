#pragma once
// A named node of the loaded scene: tag, active flag, transform, components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace rm {

class Component;
class Scene;
class Engine;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Own flag, and whether it and every parent are on.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    Engine& engine() const;
    ObjectRef ref() const { return ObjectRef(this); }
    std::uint32_t slotIndex() const { return slot_; }
    // Destroy was asked for; the object goes at the end of the frame.
    bool destroying() const { return destroying_; }

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* AddComponent(std::unique_ptr<Component> c);
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    T* GetComponentInParent() const;
    // Whether any behaviour is on this object (one that may hear contacts).
    bool hasBehaviours() const { return behaviours_ > 0; }
    // Goes up whenever a behaviour joins any object: what was worked out from
    // hasBehaviours() before is stale.
    static std::uint64_t behaviourEpoch();
    // A component by its registered type name.
    Component* GetComponent(std::string_view typeName) const;
    // Takes a plain component (not a behaviour) off the object at once, after
    // letting its systems go of it. Behaviours stay: the frame may be running
    // them. Returns whether it was removed.
    bool RemoveComponent(Component& c);

    // Calls the named operation on every component of this object that has it.
    // Returns how many were called; an unknown name does nothing.
    int SendMessage(std::string_view op) const;
    int SendMessage(std::string_view op, int arg) const;

    // Slash path from the scene root, for messages and the runner.
    std::string path() const;

private:
    friend class Scene;
    friend class Transform;
    void OnParentChanged();
    void RefreshActive(bool parentActive);
    int SendMessageImpl(std::string_view op, const int* arg) const;

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    std::uint32_t slot_ = 0;
    std::uint64_t order_ = 0;  // creation order, the scene order of Find
    std::uint32_t behaviours_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rm

#include "platform/scene/component.h"

namespace rm {

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponent(std::unique_ptr<Component>(std::move(c)));
    return raw;
}

template <class T>
T* SceneObject::GetComponentInChildren() const {
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* ch : transform_.children())
        if (auto* c = ch->gameObject().GetComponentInChildren<T>()) return c;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace rm
