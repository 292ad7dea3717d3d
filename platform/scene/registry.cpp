/*
 * Looks up type descriptors, creates components from them and carries out the checked JSON
 * conversions for field values. Each Set here returns an empty string on success and otherwise a
 * phrase saying what was expected, which other conversions splice into longer messages. The target
 * field is written only after the whole value has passed. Lookups return pointers into the
 * registry, and null for an unknown name or type.
 */
#include "platform/scene/registry.h"

#include <cstdint>
#include <limits>

#include "platform/core/checked_number.h"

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
    // There is no default label above, so compilers can warn when an enumerator has no case; such
    // a value would print as "?".
    return "?";
}

const FieldDesc* TypeDesc::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpDesc* TypeDesc::FindOp(std::string_view n) const {
    // The index is only as fresh as the last IndexOps call; Register and RegisterRecord make that
    // call once T::Describe has filled ops.
    auto it = opIndex_.find(n);
    return it == opIndex_.end() ? nullptr : &ops[it->second];
}

void TypeDesc::IndexOps() {
    opIndex_.clear();
    for (std::size_t i = 0; i < ops.size(); ++i) opIndex_[ops[i].name] = i;
}

nlohmann::json TypeDesc::Dump(const void* obj) const {
    // Starting from an object makes a type without fields dump as {} and not as null.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& f : fields) j[f.name] = f.get(obj);
    return j;
}

nlohmann::json TypeDesc::Describe() const {
    nlohmann::json j;
    j["type"] = name;
    // The factory is tested first, so a type that cannot be created by name is listed as a record
    // whatever isBehaviour says.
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

// Finds or makes the descriptor for a name. A name registered again keeps its descriptor at the
// same address, so pointers handed out earlier see the new contents.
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
    // The factory only constructs the component; this call is what gives it its descriptor.
    c->SetType(d);
    return c;
}

std::vector<const TypeDesc*> TypeRegistry::all() const {
    std::vector<const TypeDesc*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// The value as written, for messages (a number prints in a few bytes).
std::string Shown(const nlohmann::json& j) { return j.is_number() ? j.dump() : j.type_name(); }

// A JSON number as a whole number within [lo, hi]; integral floats (3.0) count.
bool WholeInRange(const nlohmann::json& j, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    // Unsigned comes first because is_number_integer() is also true for unsigned values, and
    // reading 18446744073709551615 as a signed 64-bit integer would wrap to -1. The hi < 0 test
    // keeps a negative limit from becoming a huge unsigned one in the cast.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (hi < 0 || u > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<std::int64_t>(u);
        return out >= lo;
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return out >= lo && out <= hi;
    }
    return j.is_number_float() && DoubleToInt64(j.get<double>(), lo, hi, out);
}

}  // namespace

std::string FieldTraits<int>::Set(int& v, const nlohmann::json& j, const RefResolver&) {
    const std::string expected = "an integer " + RangeText(kIntMin, kIntMax);
    if (!j.is_number()) return expected;
    std::int64_t n = 0;
    // 3000000000 is above 2147483647, so it is refused here and v keeps its old value.
    if (!WholeInRange(j, kIntMin, kIntMax, n)) return expected + ", got " + Shown(j);
    v = static_cast<int>(n);
    return {};
}

std::string FieldTraits<bool>::Set(bool& v, const nlohmann::json& j, const RefResolver&) {
    if (j.is_boolean()) {
        v = j.get<bool>();
        return {};
    }
    std::int64_t n = 0;
    // The type test keeps floats out: WholeInRange alone would accept 1.0.
    if ((j.is_number_integer() || j.is_number_unsigned()) && WholeInRange(j, 0, 1, n)) {
        v = n == 1;
        return {};
    }
    const std::string expected = "true or false (or 0 or 1)";
    return j.is_number() ? expected + ", got " + Shown(j) : expected;
}

std::string ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return "a number";
    if (j.is_number_float()) {
        if (!DoubleToFloat(j.get<double>(), out))
            return "a number a float can hold (at most 3.4e38 either way), got " + Shown(j);
        return {};
    }
    // Every 64-bit integer is within a float's range, if not exactly.
    out = j.is_number_unsigned() ? static_cast<float>(j.get<std::uint64_t>()) : static_cast<float>(j.get<std::int64_t>());
    return {};
}

std::string FieldTraits<float>::Set(float& v, const nlohmann::json& j, const RefResolver&) {
    // Read into a local, so v does not depend on what ReadFloat leaves in its output on failure.
    float f = 0;
    std::string bad = ReadFloat(j, f);
    if (bad.empty()) v = f;
    return bad;
}

// Reads exactly n numbers. n must not exceed 4, the size of the local buffer. Values gather there
// first, so [1, 2, "x"] leaves a Vec3 unchanged and reports element 2.
std::string SetFloats(float* out, int n, const nlohmann::json& j) {
    const std::string expected = "a list of " + std::to_string(n) + " numbers";
    if (!j.is_array() || static_cast<int>(j.size()) != n) return expected;
    float v[4] = {};
    for (int i = 0; i < n; ++i) {
        std::string bad = ReadFloat(j[i], v[i]);
        if (!bad.empty()) return expected + ", but element " + std::to_string(i) + " is not " + bad;
    }
    for (int i = 0; i < n; ++i) out[i] = v[i];
    return {};
}

std::string FieldTraits<Color>::Set(Color& c, const nlohmann::json& j, const RefResolver&) {
    const std::string expected = "a colour: a list of 3 or 4 numbers from 0 to 1";
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return expected;
    // Alpha starts at 1, so [1, 0, 0] gives an opaque red.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string bad = ReadFloat(j[i], v[i]);
        if (!bad.empty()) return expected + ", but element " + std::to_string(i) + " is not " + bad;
    }
    c = Color(v[0], v[1], v[2], v[3]);
    return {};
}

nlohmann::json FieldTraits<ObjectRef>::Get(const ObjectRef& r) {
    // The path is worked out at the time of the call; an empty or stale handle becomes null, which
    // Set reads back as an empty handle.
    if (SceneObject* o = r.get()) return o->path();
    return nullptr;
}

std::string FieldTraits<ObjectRef>::Set(ObjectRef& r, const nlohmann::json& j, const RefResolver& resolve) {
    // Null is handled before the resolver is tested, so a reference can be cleared even where no
    // resolver is supplied.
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
