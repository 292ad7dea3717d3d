/*
 * Builds a run-time description of C++ types. Register makes or reuses a TypeDesc, wraps it in a
 * TypeInfo and passes that to T::Describe, whose field and op calls store closures working on a
 * void*. FieldTraits, picked by each member's type, does the JSON conversion inside the field
 * closures. After that, code with only a name and an object pointer can read, write and call
 * members. Operations are indexed by name as the last step, so they should be added in
 * T::Describe.
 */
#pragma once
// The type registry: every component and behaviour type, its fields by name
// (for scene files, the runner and dumps) and its operations by name (for
// delayed calls, tween completions, buttons, SendMessage and the runner).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace rm {

class Component;
class Behaviour;

// A new kind also needs its name in FieldKindName. The kind is a label beside the conversion,
// which is chosen by C++ type through FieldTraits.
enum class FieldKind { Int, Float, Bool, String, Vec2, Vec3, Vec4, Color, Object, ObjectList, IntList, FloatList, StringList, Vec3List, Struct, StructList };
const char* FieldKindName(FieldKind k);

// Turns a slash path into a handle; nullopt when the path leads nowhere.
using RefResolver = std::function<std::optional<ObjectRef>(std::string_view path)>;

// The void* must point to an object of the very type whose Describe made the field: the closures
// cast it back without a check. The same goes for OpDesc::call.
struct FieldDesc {
    std::string name;
    FieldKind kind;
    std::function<nlohmann::json(const void*)> get;
    // Empty on success, otherwise what was expected.
    std::function<std::string(void*, const nlohmann::json&, const RefResolver&)> set;
};

struct OpDesc {
    std::string name;
    // When false, call still takes an int and ignores it.
    bool takesInt = false;
    std::function<void(void*, int)> call;
};

// is_transparent, together with std::equal_to<>, lets the maps be searched with a string_view
// without building a std::string. The standard guarantees that a string and a view of the same
// characters hash alike.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class TypeDesc {
public:
    std::string name;
    bool isBehaviour = false;
    std::function<std::unique_ptr<Component>()> factory;  // null for plain records
    std::vector<FieldDesc> fields;
    std::vector<OpDesc> ops;

    const FieldDesc* FindField(std::string_view n) const;
    const OpDesc* FindOp(std::string_view n) const;
    void IndexOps();
    nlohmann::json Dump(const void* obj) const;   // every field as JSON
    nlohmann::json Describe() const;              // the --list-types line

private:
    // Holds positions in ops, not pointers, so growth of the vector leaves nothing dangling; newly
    // added operations are still not found until IndexOps runs.
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> opIndex_;
};

// Conversion between a field's C++ type and JSON.
template <class V>
struct FieldTraits;

template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDesc& d) : d_(d) {}

    // Appends without looking for an existing name, so names should be unique within a type:
    // FindField returns the first match, while Dump keeps the last value written.
    template <class V>
    TypeInfo& field(std::string name, V T::*member) {
        FieldDesc f;
        f.name = std::move(name);
        f.kind = FieldTraits<V>::kind;
        f.get = [member](const void* o) { return FieldTraits<V>::Get(static_cast<const T*>(o)->*member); };
        f.set = [member](void* o, const nlohmann::json& j, const RefResolver& r) {
            return FieldTraits<V>::Set(static_cast<T*>(o)->*member, j, r);
        };
        d_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R>
    TypeInfo& op(std::string name, R (T::*fn)()) {
        OpDesc o;
        o.name = std::move(name);
        o.call = [fn](void* obj, int) { Run<R>(*static_cast<T*>(obj), [&](T& t) { return (t.*fn)(); }); };
        Add(std::move(o));
        return *this;
    }
    // Chosen by overload when the method takes an int; a method with any other parameter list fits
    // neither op and does not compile.
    template <class R>
    TypeInfo& op(std::string name, R (T::*fn)(int)) {
        OpDesc o;
        o.name = std::move(name);
        o.takesInt = true;
        o.call = [fn](void* obj, int a) { Run<R>(*static_cast<T*>(obj), [&](T& t) { return (t.*fn)(a); }); };
        Add(std::move(o));
        return *this;
    }

private:
    // A Routine starts suspended and destroys its coroutine when dropped, so merely calling the
    // operation would run none of its body; it has to reach StartRoutine. Because of if constexpr,
    // types without routine operations need no StartRoutine.
    template <class R, class F>
    static void Run(T& t, F&& f) {
        if constexpr (std::is_same_v<R, Routine>) {
            // An operation that is a timed routine begins it.
            t.StartRoutine(f(t));
        } else {
            (void)f(t);
        }
    }
    // A repeated name replaces the earlier operation in place, so the last registration wins and
    // the listing keeps its order.
    void Add(OpDesc o) {
        for (auto& existing : d_.ops)
            if (existing.name == o.name) { existing = std::move(o); return; }
        d_.ops.push_back(std::move(o));
    }
    TypeDesc& d_;
};

class TypeRegistry {
public:
    static TypeRegistry& Global();

    // Registers a component type under its scene-file name; T::Describe fills it.
    template <class T>
    TypeDesc& Register(std::string name) {
        TypeDesc& d = Slot(name, typeid(T));
        d.isBehaviour = std::is_base_of_v<Behaviour, T>;
        // Without a default constructor T gets no factory here, and Create returns null for a name
        // that never had one.
        if constexpr (std::is_default_constructible_v<T>) {
            d.factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        // A descriptor reused from an earlier registration still holds its old entries, and
        // field() would append a second set after them.
        d.fields.clear();
        d.ops.clear();
        TypeInfo<T> info(d);
        T::Describe(info);
        // Must follow Describe, or FindOp would miss the operations just added.
        d.IndexOps();
        return d;
    }
    // A plain record (not a component) with fields by name, such as the shared game state.
    template <class T>
    TypeDesc& RegisterRecord(std::string name) {
        TypeDesc& d = Slot(name, typeid(T));
        d.fields.clear();
        TypeInfo<T> info(d);
        T::Describe(info);
        d.IndexOps();
        return d;
    }

    const TypeDesc* Find(std::string_view name) const;
    template <class T>
    const TypeDesc* Find() const { return FindByType(typeid(T)); }
    const TypeDesc* FindByType(std::type_index t) const;
    // A new component of that type, or null for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // In registration order.
    std::vector<const TypeDesc*> all() const;

private:
    TypeDesc& Slot(const std::string& name, std::type_index t);
    // unique_ptr keeps each descriptor at a fixed address while the vector grows; both maps and
    // the callers of Find rely on plain pointers to them.
    std::vector<std::unique_ptr<TypeDesc>> types_;
    std::unordered_map<std::string, TypeDesc*, StringHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeDesc*> byType_;
};

// ---- field conversions ----

// Numbers are range-checked: a value the field cannot hold is refused with the
// value and the allowed range, never wrapped or turned into infinity.
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static nlohmann::json Get(int v) { return v; }
    static std::string Set(int& v, const nlohmann::json& j, const RefResolver&);
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    // JSON stores doubles, so 0.1f dumps as 0.10000000149011612; compare dumped values as floats.
    static nlohmann::json Get(float v) { return v; }
    static std::string Set(float& v, const nlohmann::json& j, const RefResolver&);
};
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static nlohmann::json Get(bool v) { return v; }
    static std::string Set(bool& v, const nlohmann::json& j, const RefResolver&);
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static nlohmann::json Get(const std::string& v) { return v; }
    static std::string Set(std::string& v, const nlohmann::json& j, const RefResolver&) {
        if (!j.is_string()) return "a string";
        v = j.get<std::string>();
        return {};
    }
};

// A JSON number as a finite float; empty on success, otherwise what was expected.
std::string ReadFloat(const nlohmann::json& j, float& out);
// Writes n floats in a row from out, so the callers below rely on x, y, z and w being adjacent
// members in that order.
std::string SetFloats(float* out, int n, const nlohmann::json& j);

template <>
struct FieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static nlohmann::json Get(const Vec2& v) { return {v.x, v.y}; }
    static std::string Set(Vec2& v, const nlohmann::json& j, const RefResolver&) { return SetFloats(&v.x, 2, j); }
};
template <>
struct FieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static nlohmann::json Get(const Vec3& v) { return {v.x, v.y, v.z}; }
    static std::string Set(Vec3& v, const nlohmann::json& j, const RefResolver&) { return SetFloats(&v.x, 3, j); }
};
template <>
struct FieldTraits<Vec4> {
    static constexpr FieldKind kind = FieldKind::Vec4;
    static nlohmann::json Get(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
    static std::string Set(Vec4& v, const nlohmann::json& j, const RefResolver&) { return SetFloats(&v.x, 4, j); }
};
template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    // Writes four numbers even when the colour was set from three.
    static nlohmann::json Get(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static std::string Set(Color& c, const nlohmann::json& j, const RefResolver&);
};
template <>
struct FieldTraits<ObjectRef> {
    static constexpr FieldKind kind = FieldKind::Object;
    static nlohmann::json Get(const ObjectRef& r);
    static std::string Set(ObjectRef& r, const nlohmann::json& j, const RefResolver& resolve);
};

template <class E>
struct FieldTraits<std::vector<E>> {
    // Element types that match none of the tests, such as Material or Vec2, are labelled
    // StructList.
    static constexpr FieldKind kind = std::is_same_v<E, ObjectRef> ? FieldKind::ObjectList
                                      : std::is_same_v<E, int>     ? FieldKind::IntList
                                      : std::is_same_v<E, float>   ? FieldKind::FloatList
                                      : std::is_same_v<E, Vec3>    ? FieldKind::Vec3List
                                      : FieldTraits<E>::kind == FieldKind::String ? FieldKind::StringList
                                                                       : FieldKind::StructList;
    static nlohmann::json Get(const std::vector<E>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldTraits<E>::Get(e));
        return a;
    }
    // Builds the new list aside, each element starting from its default value, so old contents
    // neither carry over into elements nor change on failure. Errors nest: [1, "x"] for an int
    // list reports a list whose element 1 is an integer, with the allowed range.
    static std::string Set(std::vector<E>& v, const nlohmann::json& j, const RefResolver& r) {
        if (!j.is_array()) return "a list";
        std::vector<E> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string err = FieldTraits<E>::Set(out[i], j[i], r);
            if (!err.empty()) return "a list whose element " + std::to_string(i) + " is " + err;
        }
        v = std::move(out);
        return {};
    }
};

}  // namespace rm
