#pragma once
// Flat pictures of the HUD: an image with a fill fraction (health bars, fade
// overlays) and a clipped sprite that shows only part of itself (the loading
// bar, bars whose clip width is their value).
#include <algorithm>
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class Image : public Component {
public:
    Color color = Color::White();
    float fillAmount = 1.0f;   // 0..1, filled from the left
    Vec2 size{1, 1};           // local units, centred on the object
    std::string texture;       // "" plain colour, or a built-in pattern ("circle", "checker", ...)
    Vec2 textureOffset{0, 0};  // scrolls the pattern, which repeats
    // A panel in front (a dialog, the loading screen) takes the touches that
    // land on it, so nothing it covers can be pressed through it.
    bool blocksTouches = false;

    float clampedFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

    static void Describe(TypeInfo<Image>& t) {
        t.field("color", &Image::color).field("fillAmount", &Image::fillAmount).field("size", &Image::size)
            .field("texture", &Image::texture).field("textureOffset", &Image::textureOffset)
            .field("blocksTouches", &Image::blocksTouches);
    }
};

// The clip rectangle is in the sprite's normalised coordinates: (0, 0) is its
// bottom-left corner, (1, 1) its top-right; only the part inside is drawn.
class ClippedSprite : public Component {
public:
    Color color = Color::White();
    Vec2 size{1, 1};
    std::string texture;
    Vec4 clip{0, 0, 1, 1};     // x, y, width, height

    void SetClipRect(float x, float y, float width, float height) { clip = {x, y, width, height}; }
    float clipX() const { return clip.x; }
    float clipY() const { return clip.y; }
    float clipWidth() const { return clip.z; }
    float clipHeight() const { return clip.w; }
    // The clip rectangle limited to the sprite: what is actually visible.
    Vec4 visibleRect() const;

    static void Describe(TypeInfo<ClippedSprite>& t) {
        t.field("color", &ClippedSprite::color).field("size", &ClippedSprite::size)
            .field("texture", &ClippedSprite::texture).field("clip", &ClippedSprite::clip);
    }
};

}  // namespace rm
