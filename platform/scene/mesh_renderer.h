#pragma once
// What an object looks like: a primitive shape drawn with one or more
// materials. State only; platform/render draws it.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

struct Material {
    Color color = Color::White();
    std::string texture;         // "", "road", "grass", "water", "checker", ...
    Vec2 textureOffset{0, 0};    // scrolls the pattern
    Vec2 textureScale{1, 1};
    bool operator==(const Material&) const = default;
};

template <>
struct FieldTraits<Material> {
    static constexpr FieldKind kind = FieldKind::Struct;
    static nlohmann::json Get(const Material& m);
    static std::string Set(Material& m, const nlohmann::json& j, const RefResolver&);
};

class MeshRenderer : public Component {
public:
    // "box", "sphere", "cylinder", "capsule", "plane", "quad", "ramp"
    std::string mesh = "box";
    std::vector<Material> materials{Material{}};
    bool castShadows = true;

    // The first material, made if there is none.
    Material& material();
    void SetColor(const Color& c) { material().color = c; }

    static void Describe(TypeInfo<MeshRenderer>& t);
};

}  // namespace rm
