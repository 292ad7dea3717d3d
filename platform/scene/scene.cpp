/*
 * Owns the scene's objects and keeps side lists of plain pointers for roots, names, tags,
 * behaviours and those waiting to start. Creation and the change callbacks keep these lists in
 * step with the objects. Destroy only marks an object and its descendants; they stay in memory
 * until RemoveDestroyed takes them out of the lists and frees them. RunStarts has to reach a new
 * behaviour before it gets any updates, since the update loops test started_.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/scene/component.h"

namespace rm {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Children before parents keeps every transform's parent valid while it goes.
    behaviours_.clear();
    pendingStart_.clear();
    while (!objects_.empty()) objects_.pop_back();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& obj = *objects_.back();
    // Set before the index calls below, which sort by it.
    obj.order_ = nextOrder_++;
    AddName(obj);
    IndexAdd(byTag_, obj.tag_, &obj);
    if (parent) {
        obj.transform_.SetParent(&parent->transform_, false);
    } else {
        roots_.push_back(&obj);
    }
    return obj;
}

void Scene::Destroy(SceneObject& obj) {
    // Skipping marked objects keeps any from entering pendingDestroy_ twice, for example a child
    // destroyed before its parent.
    if (obj.destroying_) return;
    obj.destroying_ = true;
    pendingDestroy_.push_back(&obj);
    for (Transform* c : obj.transform_.children()) Destroy(c->gameObject());
}

// The first object under a key sits in head, and the vector is made only for a second, so unique
// names need none. With order 5 in head and [8] in rest, adding order 3 swaps it into head and
// inserts 5, giving 3 and [5, 8].
void Scene::IndexAdd(Index& idx, const std::string& key, SceneObject* obj) {
    Entries& e = idx[key];
    auto earlier = [](const SceneObject* a, const SceneObject* b) { return a->order_ < b->order_; };
    if (!e.head) {
        e.head = obj;
        return;
    }
    // Keep scene order so the first active entry is the one Find returns.
    if (earlier(obj, e.head)) std::swap(obj, e.head);
    if (!e.rest) e.rest = std::make_unique<std::vector<SceneObject*>>();
    e.rest->insert(std::upper_bound(e.rest->begin(), e.rest->end(), obj, earlier), obj);
}

void Scene::IndexRemove(Index& idx, const std::string& key, SceneObject* obj) {
    auto it = idx.find(key);
    if (it == idx.end()) return;
    Entries& e = it->second;
    // The next object in scene order moves up to head. The key is erased with its last object, so
    // a key left in the index has a head.
    if (e.head == obj) {
        if (!e.rest || e.rest->empty()) {
            idx.erase(it);
            return;
        }
        e.head = e.rest->front();
        e.rest->erase(e.rest->begin());
        return;
    }
    if (e.rest) e.rest->erase(std::remove(e.rest->begin(), e.rest->end(), obj), e.rest->end());
}

SceneObject* Scene::FirstActive(const Index& idx, std::string_view key) {
    auto it = idx.find(key);
    if (it == idx.end()) return nullptr;
    return it->second.FirstWhere(Findable);
}

SceneObject* Scene::WalkPath(std::string_view path, bool activeOnly) const {
    // "/a/b" and "a/b" mean the same: head is "a", and "b" goes to Transform::Find. Roots can
    // share a name, so when one lacks the rest of the path the search goes on to the next.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name_ != head || r->destroying_) continue;
        SceneObject* found = r;
        if (slash != std::string_view::npos) {
            Transform* t = r->transform_.Find(path.substr(slash + 1));
            found = t ? &t->gameObject() : nullptr;
        }
        if (found && !found->destroying_ && (!activeOnly || found->activeInHierarchy_)) return found;
    }
    return nullptr;
}

// The iterator must come from looking up the same name in byName_; it is used only when the name
// has no slash.
SceneObject* Scene::FindPathOrName(std::string_view name, Index::const_iterator it) const {
    if (name.find('/') != std::string_view::npos) return WalkPath(name, true);
    return it == byName_.end() ? nullptr : it->second.FirstWhere(Findable);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const { return FirstActive(byTag_, tag); }

void Scene::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    // Cleared before the lookup, so an unknown tag gives an empty list and not the caller's
    // previous results. Matches come in scene order.
    out.clear();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    const Entries& e = it->second;
    auto take = [&](SceneObject* o) {
        if (o->activeInHierarchy_ && !o->destroying_) out.push_back(o);
    };
    if (e.head) take(e.head);
    if (e.rest)
        for (SceneObject* o : *e.rest) take(o);
}

// Inactive objects are found too, by path as well as by name; those being destroyed are left out.
SceneObject* Scene::Lookup(std::string_view p) const {
    if (p.find('/') != std::string_view::npos) return WalkPath(p, false);
    auto it = byName_.find(p);
    if (it == byName_.end()) return nullptr;
    return it->second.FirstWhere([](const SceneObject* o) { return !o->destroying_; });
}

void Scene::AddName(SceneObject& obj) {
    IndexAdd(byName_, obj.name_, &obj);
    if (obj.name_.find('/') != std::string::npos) ++slashedNames_;
}

void Scene::RemoveName(SceneObject& obj, const std::string& name) {
    IndexRemove(byName_, name, &obj);
    if (name.find('/') != std::string::npos) --slashedNames_;
}

// obj already has its new name here, so the old one must be passed in to find its index entry.
void Scene::OnRenamed(SceneObject& obj, const std::string& oldName) {
    RemoveName(obj, oldName);
    AddName(obj);
}

void Scene::OnRetagged(SceneObject& obj, const std::string& oldTag) {
    IndexRemove(byTag_, oldTag, &obj);
    IndexAdd(byTag_, obj.tag_, &obj);
}

void Scene::OnComponentAdded(SceneObject&, Component& c) {
    if (Behaviour* b = c.asBehaviour()) {
        behaviours_.push_back(b);
        pendingStart_.push_back(b);
    }
}

void Scene::OnReparented(SceneObject& obj) {
    const bool isRoot = obj.transform_.parent() == nullptr;
    auto it = std::find(roots_.begin(), roots_.end(), &obj);
    // A former child joins at the end, so roots_ follows when objects became roots, not when they
    // were created.
    if (isRoot && it == roots_.end()) roots_.push_back(&obj);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

void Scene::RunStarts() {
    // A Start may add behaviours; those start in the same pass.
    std::size_t keep = 0;
    // The size is read anew each round and entries are reached by index, as Start may grow the
    // vector. keep never passes i, so no unread entry is overwritten. With A enabled, B disabled
    // and C enabled, A and C start, B moves to slot 0, and resize(1) leaves it for a later pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b) continue;
        SceneObject& o = b->gameObject();
        if (o.destroying_) continue;
        if (!b->enabled() || !o.activeInHierarchy_) {
            pendingStart_[keep++] = b;
            continue;
        }
        b->started_ = true;
        b->Start();
    }
    pendingStart_.resize(keep);
}

void Scene::RunFixedUpdates() {
    // The count is taken first, so behaviours added during the loop wait; indexing stays valid if
    // the vector reallocates. destroying_ is not tested, so a marked object still updates until
    // RemoveDestroyed. RunUpdates follows the same rules.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enabled() && b->gameObject().activeInHierarchy_) b->FixedUpdate();
    }
}

void Scene::RunUpdates() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enabled() && b->gameObject().activeInHierarchy_) b->Update();
    }
}

void Scene::RaiseFocusLost() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enabled() && b->gameObject().activeInHierarchy_ && !b->gameObject().destroying_)
            b->OnFocusLost();
    }
}

void Scene::RemoveDestroyed() {
    if (pendingDestroy_.empty()) return;
    // Index-based: a handler reached from here may destroy more, which join this pass.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        SceneObject* o = pendingDestroy_[i];
        for (std::size_t k = 0; k < o->components_.size(); ++k) o->components_[k]->OnDestroying();
    }
    // Comes after the OnDestroying handlers, so whatever they destroyed is marked by now, and
    // before anything is freed.
    engine_.scheduler().DropDestroying();
    auto gone = [](Behaviour* b) { return b->gameObject().destroying_; };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone), behaviours_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
    for (SceneObject* o : pendingDestroy_) {
        RemoveName(*o, o->name_);
        IndexRemove(byTag_, o->tag_, o);
    }
    pendingDestroy_.clear();
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](SceneObject* o) { return o->destroying_; }),
                 roots_.end());
    // Each object unhooks itself from parent and children as it goes.
    std::vector<std::unique_ptr<SceneObject>> doomed;
    std::size_t keep = 0;
    // Survivors slide down in order. Until the first removal keep equals i and a slot is moved
    // onto itself, which unique_ptr allows. The doomed are taken out first, so objects_ is already
    // compact while destructors run.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i]->destroying_) {
            doomed.push_back(std::move(objects_[i]));
        } else {
            objects_[keep++] = std::move(objects_[i]);
        }
    }
    objects_.resize(keep);
    while (!doomed.empty()) doomed.pop_back();
}

}  // namespace rm
