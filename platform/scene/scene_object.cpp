/*
 * Builds and tears down a scene node and keeps its name, tag, active state and components in step
 * with the scene. Name, tag and parent changes are stored first and then reported to the scene.
 * Active state flows downward: a node is on when its own flag and its parent's effective flag are
 * on, and RefreshActive carries a change through routines, components and children. Messages go by
 * operation name through each component's type description.
 */
#include "platform/scene/scene_object.h"

#include <atomic>

#include "platform/engine/engine.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"

namespace rm {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {
    slot_ = ObjectSlots::Get().Acquire(this);
}

SceneObject::~SceneObject() {
    // Handles read empty from here on, also inside component destructors.
    ObjectSlots::Get().Release(slot_);
    // Components go while the transform is still linked, so their destructors can still walk to
    // the parent and children.
    components_.clear();
    transform_.Detach();
    // Children are unlinked, not deleted; otherwise they would point at a transform that is about
    // to go.
    for (Transform* c : transform_.children_) c->parent_ = nullptr;
    transform_.children_.clear();
}

Engine& SceneObject::engine() const { return scene_.engine(); }

void SceneObject::SetName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    scene_.OnRenamed(*this, old);
}

void SceneObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    scene_.OnRetagged(*this, old);
}

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    const Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk, as children see this object through this flag alone.
    // Under a parent that is off, SetActive changes activeSelf_ and stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Switching off ends the object's routines now, not when the scheduler
    // next looks: on again before then, they must not carry on.
    if (!now) engine().scheduler().StopRoutines(*this);
    for (auto& c : components_) c->OnActiveChanged(now);
    for (Transform* ch : transform_.children()) ch->gameObject().RefreshActive(now);
}

void SceneObject::OnParentChanged() {
    const Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy_ : true);
    scene_.OnReparented(*this);
}

namespace {
std::atomic<std::uint64_t> g_behaviourEpoch{1};
}  // namespace

std::uint64_t SceneObject::behaviourEpoch() { return g_behaviourEpoch.load(std::memory_order_relaxed); }

Component* SceneObject::AddComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    Component* raw = c.get();
    raw->owner_ = this;
    raw->behaviour_ = dynamic_cast<Behaviour*>(raw);
    if (raw->behaviour_) {
        ++behaviours_;
        g_behaviourEpoch.fetch_add(1, std::memory_order_relaxed);
    }
    // typeid of the dereferenced pointer gives the concrete class, so a component passed in as its
    // base still finds its own description.
    if (!raw->type_) raw->type_ = TypeRegistry::Global().FindByType(typeid(*raw));
    components_.push_back(std::move(c));
    scene_.OnComponentAdded(*this, *raw);
    // Runs last, once owner, type and scene registration are in place.
    raw->OnAttached();
    return raw;
}

bool SceneObject::RemoveComponent(Component& c) {
    if (c.asBehaviour()) return false;
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() != &c) continue;
        // Called while the component is still whole and in the list; the erase deletes it.
        c.OnDestroying();
        components_.erase(it);
        return true;
    }
    return false;
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->type() && c->type()->name == typeName) return c.get();
    return nullptr;
}

int SceneObject::SendMessageImpl(std::string_view op, const int* arg) const {
    int called = 0;
    // Index-based: an operation may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The component stays put if the vector grows during the call. The size is read again each
        // pass, so components added by an operation are reached too.
        Component* c = components_[i].get();
        const TypeDesc* t = c->type();
        const OpDesc* d = t ? t->FindOp(op) : nullptr;
        if (!d) continue;
        d->call(c, arg ? *arg : 0);
        ++called;
    }
    return called;
}

int SceneObject::SendMessage(std::string_view op) const { return SendMessageImpl(op, nullptr); }
int SceneObject::SendMessage(std::string_view op, int arg) const { return SendMessageImpl(op, &arg); }

std::string SceneObject::path() const {
    std::string p = name_;
    // Each parent goes in front: Hand under Arm under Body gives Body/Arm/Hand.
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

}  // namespace rm
