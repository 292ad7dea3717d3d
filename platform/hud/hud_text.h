#pragma once
// Text on the HUD or in the world: a text mesh (a 3D object's text, such as
// the level clock) and a user-interface text label (menu rows, prompts). Both
// draw the same way; they are separate types because scenes ask for one or
// the other by name.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class HudText : public Component {
public:
    std::string text;
    Color color = Color::White();
    float size = 0.5f;              // line height in local units (HUD units on the HUD)
    std::string anchor = "center";  // "left", "center", "right": which end sits on the object
    bool bold = false;

    void SetText(std::string t) { text = std::move(t); }
    void SetColor(const Color& c) { color = c; }

protected:
    template <class T>
    static void DescribeText(TypeInfo<T>& t) {
        t.template field<std::string>("text", &T::text)
            .template field<Color>("color", &T::color)
            .template field<float>("size", &T::size)
            .template field<std::string>("anchor", &T::anchor)
            .template field<bool>("bold", &T::bold);
    }
};

class TextMesh : public HudText {
public:
    static void Describe(TypeInfo<TextMesh>& t) { DescribeText(t); }
};

class TextLabel : public HudText {
public:
    static void Describe(TypeInfo<TextLabel>& t) { DescribeText(t); }
};

}  // namespace rm
