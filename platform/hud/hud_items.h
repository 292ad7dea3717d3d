#pragma once
// HUD state: text meshes, images, canvases. State only; platform/render draws.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();
    float size = 0.5f;              // HUD units high
    std::string anchor = "center";  // "left", "center", "right"
    static void Describe(TypeInfo<TextMesh>& t) {
        t.field("text", &TextMesh::text).field("color", &TextMesh::color).field("size", &TextMesh::size)
            .field("anchor", &TextMesh::anchor);
    }
};

class Image : public Component {
public:
    Color color = Color::White();
    float fillAmount = 1.0f;   // 0..1, filled from the left
    Vec2 size{1, 1};
    std::string texture;
    static void Describe(TypeInfo<Image>& t) {
        t.field("color", &Image::color).field("fillAmount", &Image::fillAmount).field("size", &Image::size)
            .field("texture", &Image::texture);
    }
};

// A group of HUD items switched on and off as one.
class Canvas : public Component {
public:
    static void Describe(TypeInfo<Canvas>&) {}
};

}  // namespace rm
