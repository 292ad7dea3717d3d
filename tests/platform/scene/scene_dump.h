#pragma once
// A built scene as one JSON line per object, depth first: its path, name, tag,
// state and transform, and every component's fields as the registry reads
// them back. Two builds that give the same lines are the same scene.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"

namespace rm::test {

inline nlohmann::json Floats(std::initializer_list<float> v) { return nlohmann::json(std::vector<float>(v)); }

inline std::string DumpObject(const SceneObject& o) {
    const Transform& t = o.transform();
    nlohmann::json j;
    j["path"] = o.path();
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["active"] = o.activeSelf();
    j["position"] = Floats({t.localPosition().x, t.localPosition().y, t.localPosition().z});
    j["rotation"] = Floats({t.localRotation().w, t.localRotation().x, t.localRotation().y, t.localRotation().z});
    j["scale"] = Floats({t.localScale().x, t.localScale().y, t.localScale().z});
    j["children"] = t.children().size();
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : o.components()) {
        nlohmann::json cj;
        cj["type"] = c->type() ? c->type()->name : "?";
        cj["enabled"] = c->enabled();
        if (c->type())
            for (const FieldDesc& f : c->type()->fields) cj["fields"][f.name] = f.get(c.get());
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j.dump();
}

// Depth first, in each object's child order.
inline std::vector<std::string> DumpScene(const Scene& scene) {
    std::vector<std::string> lines;
    std::vector<const SceneObject*> walk;
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it) walk.push_back(*it);
    while (!walk.empty()) {
        const SceneObject* o = walk.back();
        walk.pop_back();
        lines.push_back(DumpObject(*o));
        const auto& kids = o->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) walk.push_back(&(*it)->gameObject());
    }
    return lines;
}

}  // namespace rm::test
