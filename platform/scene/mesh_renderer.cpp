/*
 * Converts a material to and from JSON and registers the renderer's fields, so that scene data can
 * fill the materials list through these conversions.
 */
#include "platform/scene/mesh_renderer.h"

namespace rm {

nlohmann::json FieldTraits<Material>::Get(const Material& m) {
    return {{"color", FieldTraits<Color>::Get(m.color)},
            {"texture", m.texture},
            {"offset", {m.textureOffset.x, m.textureOffset.y}},
            {"tiling", {m.textureScale.x, m.textureScale.y}}};
}

std::string FieldTraits<Material>::Set(Material& m, const nlohmann::json& j, const RefResolver& r) {
    const char* expected = "a material: an object with color, texture, offset, tiling";
    if (!j.is_object()) return expected;
    // Built from defaults, not from m, so a key left out resets that property: {"color": [1, 0,
    // 0]} also clears the texture and puts tiling back to 1, 1. m changes only once every key has
    // been accepted.
    Material out;
    for (auto& [k, v] : j.items()) {
        std::string bad;
        if (k == "color") bad = FieldTraits<Color>::Set(out.color, v, r);
        else if (k == "texture") bad = FieldTraits<std::string>::Set(out.texture, v, r);
        else if (k == "offset") bad = FieldTraits<Vec2>::Set(out.textureOffset, v, r);
        else if (k == "tiling") bad = FieldTraits<Vec2>::Set(out.textureScale, v, r);
        else return std::string(expected) + " (unknown key \"" + k + "\")";
        if (!bad.empty()) return "in \"" + k + "\", " + bad;
    }
    m = std::move(out);
    return {};
}

Material& MeshRenderer::material() {
    // JSON can set the list to empty, and front() on an empty vector is undefined.
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materials)
        .field("castShadows", &MeshRenderer::castShadows);
}

}  // namespace rm
