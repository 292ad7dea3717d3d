/*
 * Reads, writes and compares game state by field name, for the shared GameManager record and for
 * the components of scene objects. Both go the same way: the type's description finds the field,
 * and the field's own getter or setter moves the value as JSON. Setters take script text through
 * ParseScriptValue first and look up object references by path in the scene. A failure comes back
 * as a phrase for what was expected, and the functions that return text return it empty on
 * success.
 */
#include "app/inspect.h"

#include <cmath>

#include "game/state/game_manager.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"

namespace rm {
namespace {

// Null as long as GameManager is not registered, so each caller tests it before looking for a
// field.
const TypeDesc* RecordDesc() { return TypeRegistry::Global().Find("GameManager"); }

// A null scene is allowed: then no path resolves, and the setter gets nullopt just as it does for
// an unknown path. The scene is held by raw pointer, so the resolver must not outlive it.
RefResolver SceneResolver(Scene* scene) {
    return [scene](std::string_view path) -> std::optional<ObjectRef> {
        SceneObject* o = scene ? scene->Lookup(path) : nullptr;
        if (!o) return std::nullopt;
        return ObjectRef(o);
    };
}

Component* FindComponent(const SceneObject& obj, const std::string& type) { return obj.GetComponent(type); }

}  // namespace

// The parser throws on a bare word such as red, which is then kept as a string. Digits meant as
// text need quotes in the script: 12 becomes a number, "12" a string.
nlohmann::json ParseScriptValue(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (...) {
        return text;
    }
}

std::string SetRecordField(const std::string& field, const std::string& value, Scene* scene) {
    const TypeDesc* d = RecordDesc();
    const FieldDesc* f = d ? d->FindField(field) : nullptr;
    if (!f) return "a field of GameManager, but \"" + field + "\" is not one";
    // The setter returns what it wanted, or nothing on success; the field's name is put in front
    // of it below.
    std::string bad = f->set(&GameManager::Instance(), ParseScriptValue(value), SceneResolver(scene));
    return bad.empty() ? bad : "GameManager." + field + " to be " + bad;
}

bool ReadRecordField(const std::string& field, nlohmann::json& out, std::string& why) {
    const TypeDesc* d = RecordDesc();
    const FieldDesc* f = d ? d->FindField(field) : nullptr;
    if (!f) {
        why = "a field of GameManager, but \"" + field + "\" is not one";
        return false;
    }
    out = f->get(&GameManager::Instance());
    return true;
}

nlohmann::json DumpRecord() {
    const TypeDesc* d = RecordDesc();
    return d ? d->Dump(&GameManager::Instance()) : nlohmann::json::object();
}

std::string SetComponentField(SceneObject& obj, const std::string& type, const std::string& field,
                              const std::string& value) {
    Component* c = FindComponent(obj, type);
    if (!c) return "a " + type + " on \"" + obj.path() + "\"";
    // The enabled switch belongs to the component itself and is not looked up among the type's
    // fields, so it is handled first and goes through SetEnabled. Only true or false will do here,
    // although ValueMatches also takes 1 and 0 when comparing.
    if (field == "enabled") {
        const auto j = ParseScriptValue(value);
        if (!j.is_boolean()) return "true or false for enabled";
        c->SetEnabled(j.get<bool>());
        return {};
    }
    const FieldDesc* f = c->type()->FindField(field);
    if (!f) return "a field of " + type + ", but \"" + field + "\" is not one";
    std::string bad = f->set(c, ParseScriptValue(value), SceneResolver(&obj.scene()));
    return bad.empty() ? bad : type + "." + field + " to be " + bad;
}

bool ReadComponentField(const SceneObject& obj, const std::string& type, const std::string& field,
                        nlohmann::json& out, std::string& why) {
    Component* c = FindComponent(obj, type);
    if (!c) {
        why = "a " + type + " on \"" + obj.path() + "\"";
        return false;
    }
    if (field == "enabled") {
        out = c->enabled();
        return true;
    }
    const FieldDesc* f = c->type()->FindField(field);
    if (!f) {
        why = "a field of " + type + ", but \"" + field + "\" is not one";
        return false;
    }
    out = f->get(c);
    return true;
}

nlohmann::json DumpObject(const SceneObject& obj) {
    const Transform& t = obj.transform();
    auto v3 = [](const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); };
    nlohmann::json j;
    j["name"] = obj.name();
    j["path"] = obj.path();
    j["tag"] = obj.tag();
    j["active"] = obj.activeSelf();
    j["activeInHierarchy"] = obj.activeInHierarchy();
    j["position"] = v3(t.position());
    j["local"] = v3(t.localPosition());
    j["rotation"] = v3(t.localEulerAngles());
    j["scale"] = v3(t.localScale());
    nlohmann::json comps = nlohmann::json::object();
    for (const auto& c : obj.components()) {
        // The type supplies both the fields and the key in the dump, so a component without one is
        // left out.
        if (!c->type()) continue;
        nlohmann::json fields = c->type()->Dump(c.get());
        fields["enabled"] = c->enabled();
        comps[c->type()->name] = fields;
    }
    j["components"] = comps;
    return j;
}

bool ValueMatches(const nlohmann::json& actual, const std::string& expected, float tol) {
    const nlohmann::json want = ParseScriptValue(expected);
    if (actual.is_number() && want.is_number()) {
        const double a = actual.get<double>(), b = want.get<double>();
        // The extra 1e-9 absorbs rounding in doubles: with a tol of 0, a value computed as 0.1 +
        // 0.2 still matches 0.3.
        return std::fabs(a - b) <= tol + 1e-9;
    }
    if (actual.is_boolean()) {
        if (want.is_boolean()) return actual.get<bool>() == want.get<bool>();
        // Only 1 matches true and only 0 matches false; a 2 matches neither.
        if (want.is_number_integer()) return (actual.get<bool>() ? 1 : 0) == want.get<int>();
        return false;
    }
    if (actual.is_null()) return want.is_null() || expected == "none";
    // When the script's text parsed as something other than a string, the raw text is compared, so
    // a field holding "12" matches both 12 and "12".
    if (actual.is_string()) return actual.get<std::string>() == (want.is_string() ? want.get<std::string>() : expected);
    // Elements are compared one by one with the same tol: [1, 2.05, 3] matches [1,2,3] at 0.1.
    // Dumping an element keeps the quotes of a string, so it parses back as the same value. Arrays
    // of different lengths fall through to the plain comparison, which fails.
    if (actual.is_array() && want.is_array() && actual.size() == want.size()) {
        for (std::size_t i = 0; i < actual.size(); ++i) {
            if (!ValueMatches(actual[i], want[i].dump(), tol)) return false;
        }
        return true;
    }
    return actual == want;
}

}  // namespace rm
