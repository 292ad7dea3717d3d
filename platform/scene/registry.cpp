#include "platform/scene/registry.h"

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace rm {

const char* FieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::Bool: return "bool";
        case FieldKind::String: return "string";
        case FieldKind::Vec2: return "vec2";
        case FieldKind::Vec3: return "vec3";
        case FieldKind::Vec4: return "vec4";
        case FieldKind::Color: return "color";
        case FieldKind::Object: return "object";
        case FieldKind::ObjectList: return "object list";
        case FieldKind::IntList: return "int list";
        case FieldKind::FloatList: return "float list";
        case FieldKind::StringList: return "string list";
        case FieldKind::Vec3List: return "vec3 list";
        case FieldKind::Struct: return "struct";
        case FieldKind::StructList: return "struct list";
    }
    return "?";
}

const FieldDesc* TypeDesc::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpDesc* TypeDesc::FindOp(std::string_view n) const {
    auto it = opIndex_.find(n);
    return it == opIndex_.end() ? nullptr : &ops[it->second];
}

void TypeDesc::IndexOps() {
    opIndex_.clear();
    for (std::size_t i = 0; i < ops.size(); ++i) opIndex_[ops[i].name] = i;
}

nlohmann::json TypeDesc::Dump(const void* obj) const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& f : fields) j[f.name] = f.get(obj);
    return j;
}

nlohmann::json TypeDesc::Describe() const {
    nlohmann::json j;
    j["type"] = name;
    j["kind"] = factory ? (isBehaviour ? "behaviour" : "component") : "record";
    nlohmann::json fs = nlohmann::json::array();
    for (const auto& f : fields) fs.push_back({{"name", f.name}, {"type", FieldKindName(f.kind)}});
    j["fields"] = fs;
    nlohmann::json os = nlohmann::json::array();
    for (const auto& o : ops) os.push_back(o.takesInt ? o.name + "(int)" : o.name);
    j["operations"] = os;
    return j;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry r;
    return r;
}

TypeDesc& TypeRegistry::Slot(const std::string& name, std::type_index t) {
    auto it = byName_.find(name);
    TypeDesc* d;
    if (it != byName_.end()) {
        d = it->second;
    } else {
        types_.push_back(std::make_unique<TypeDesc>());
        d = types_.back().get();
        d->name = name;
        byName_[name] = d;
    }
    byType_[t] = d;
    return *d;
}

const TypeDesc* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeDesc* TypeRegistry::FindByType(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
    const TypeDesc* d = Find(name);
    if (!d || !d->factory) return nullptr;
    auto c = d->factory();
    c->SetType(d);
    return c;
}

std::vector<const TypeDesc*> TypeRegistry::all() const {
    std::vector<const TypeDesc*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

std::string SetFloats(float* out, int n, const nlohmann::json& j) {
    const std::string expected = "a list of " + std::to_string(n) + " numbers";
    if (!j.is_array() || static_cast<int>(j.size()) != n) return expected;
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) return expected;
    }
    for (int i = 0; i < n; ++i) out[i] = j[i].get<float>();
    return {};
}

std::string FieldTraits<Color>::Set(Color& c, const nlohmann::json& j, const RefResolver&) {
    const char* expected = "a colour: a list of 3 or 4 numbers from 0 to 1";
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return expected;
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return expected;
        v[i] = j[i].get<float>();
    }
    c = Color(v[0], v[1], v[2], v[3]);
    return {};
}

nlohmann::json FieldTraits<ObjectRef>::Get(const ObjectRef& r) {
    if (SceneObject* o = r.get()) return o->path();
    return nullptr;
}

std::string FieldTraits<ObjectRef>::Set(ObjectRef& r, const nlohmann::json& j, const RefResolver& resolve) {
    if (j.is_null()) {
        r.reset();
        return {};
    }
    if (!j.is_string()) return "an object path (a string) or null";
    const std::string path = j.get<std::string>();
    if (!resolve) return "an object path, but nothing resolves paths here";
    auto found = resolve(path);
    if (!found) return "a path that leads to an object, but \"" + path + "\" leads nowhere";
    r = *found;
    return {};
}

}  // namespace rm
