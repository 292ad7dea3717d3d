/*
 * Builds sprite-batch quads for HUD components. PictureKindOf names a component's kind, and
 * AppendPicture uses that kind to pick a helper, which works out a rectangle around the object's
 * origin and the part of the picture it shows. Rectangles and glyphs alike go through Rect, which
 * carries their corners to the world. ButtonLook supplies an optional matrix and tint that
 * AppendPicture applies on top.
 */
#include "platform/render/picture_drawing.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/hud/button.h"
#include "platform/hud/hud_items.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/texture_array.h"
#include "platform/scene/scene_object.h"

namespace rm {

namespace {

Vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The 1 in w lets the matrix's translation take effect.
Vec3 At(const Mat4& m, float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); }

// A local rectangle [x0, x1] x [y0, y1] with its picture region.
void Rect(SpriteBatch& b, const Mat4& m, float x0, float y0, float x1, float y1, const Vec4& uv, float layer,
          const Vec4& color) {
    // Empty or fully transparent rectangles add no quad, so an image with zero fill simply
    // disappears.
    if (x1 <= x0 || y1 <= y0 || color.a <= 0) return;
    b.Quad(At(m, x0, y0), At(m, x1, y0), At(m, x1, y1), At(m, x0, y1), uv, layer, color);
}

void DrawImage(SpriteBatch& b, const TextureArray& t, const Mat4& m, const rm::Image& img, const Vec4& tint) {
    // The fill cuts the quad and its picture region by the same share, so the picture is uncovered
    // from the left and not squeezed. At width 2 and fill 0.25 the quad runs from -1 to -0.5 and u
    // spans 0.25.
    const float w = img.size.x, h = img.size.y, f = img.clampedFill();
    const Vec2 o = img.textureOffset;
    Rect(b, m, -w / 2, -h / 2, -w / 2 + w * f, h / 2, {o.x, o.y, o.x + f, o.y + 1},
         static_cast<float>(t.Layer(img.texture)),
         ToVec4(img.color) * tint);
}

void Clipped(SpriteBatch& b, const TextureArray& t, const Mat4& m, const ClippedSprite& s, const Vec4& tint) {
    const Vec4 r = s.visibleRect();
    const float w = s.size.x, h = s.size.y;
    // The visible rectangle is x, y, width and height as fractions of the sprite. At width 4, with
    // x 0.25 and width 0.5, the quad runs from -1 to 1 and shows u from 0.25 to 0.75, so the
    // picture stays in place.
    const float x0 = -w / 2 + r.x * w, y0 = -h / 2 + r.y * h;
    Rect(b, m, x0, y0, x0 + r.z * w, y0 + r.w * h, {r.x, r.y, r.x + r.z, r.y + r.w},
         static_cast<float>(t.Layer(s.texture)), ToVec4(s.color) * tint);
}

void Flipbook(SpriteBatch& b, const TextureArray& t, const Mat4& m, const SpriteAnimation& a, const Vec4& tint) {
    const float w = a.size.x, h = a.size.y;
    Rect(b, m, -w / 2, -h / 2, w / 2, h / 2, {0, 0, 1, 1}, static_cast<float>(t.Layer(a.currentPicture())),
         ToVec4(a.color) * tint);
}

void Field(SpriteBatch& b, const TextureArray& t, const Mat4& m, const InputField& f, double realTime,
           const Vec4& tint) {
    const float w = f.size.x, h = f.size.y;
    Rect(b, m, -w / 2, -h / 2, w / 2, h / 2, {0, 0, 1, 1}, static_cast<float>(t.Layer("rounded")),
         ToVec4(f.color) * tint);
    // Three tenths of the height, up to 0.25: a field 0.5 high gets 0.15.
    const float pad = std::min(h * 0.3f, 0.25f);
    TextStyle style;
    style.size = f.textSize;
    style.anchor = -1;
    const bool empty = f.text.empty();
    style.color = ToVec4(f.textColor) * tint;
    if (empty) style.color.a *= 0.45f;
    const Vec2 origin{-w / 2 + pad, 0};
    AppendText(b, t, m, origin, empty ? std::string_view(f.placeholder) : std::string_view(f.text), style);
    // The caret shows for the first 0.6 of each unit of realTime, and only while the field has
    // focus.
    if (f.focused() && std::fmod(realTime, 1.0) < 0.6) {
        const Font& font = t.font(false);
        // Scales font units to local units. Zero without a loaded font avoids dividing by its line
        // height and leaves the caret at the start.
        const float k = font.loaded() ? f.textSize / font.lineHeight() : 0;
        // An empty field shows its placeholder, which is not measured, so the caret stands where
        // typing will begin.
        const float x = origin.x + (empty ? 0 : font.Measure(f.text) * k) + 0.03f;
        Rect(b, m, x, -f.textSize * 0.45f, x + std::max(0.04f, f.textSize * 0.08f), f.textSize * 0.45f,
             {0, 0, 1, 1}, 0, ToVec4(f.textColor) * tint);
    }
}

}  // namespace

PictureLook ButtonLook(const Button* button) {
    PictureLook look;
    if (!button) return look;
    // Tested before pressed, so a disabled button does not sink.
    if (!button->enabled()) {
        look.tint = {0.55f, 0.55f, 0.55f, 0.5f};
    } else if (button->pressed()) {
        constexpr float kSink = 0.92f;
        const Vec3 centre(button->gameObject().transform().localToWorld()[3]);
        // Read from right to left: move the button's centre to the origin, shrink, move back.
        // Everything under the button thus draws in towards the button's centre and not its own,
        // and a point 1 unit to the right ends 0.92 away.
        look.adjust = glm::translate(Mat4(1.0f), centre) * glm::scale(Mat4(1.0f), Vec3(kSink, kSink, 1)) *
                      glm::translate(Mat4(1.0f), -centre);
        look.tint = {0.7f, 0.7f, 0.7f, 1};
    }
    return look;
}

// Only the horizontal part of a name counts, and the match is exact. Any other name, the empty one
// included, is centred.
int AnchorFromName(std::string_view name) {
    if (name == "left" || name == "upperleft" || name == "lowerleft" || name == "middleleft") return -1;
    if (name == "right" || name == "upperright" || name == "lowerright" || name == "middleright") return 1;
    return 0;
}

// The first matching type wins, and out is left untouched when the result is false. AppendPicture
// casts without checking, so it relies on the kind found here for the same component.
bool PictureKindOf(const Component& c, PictureKind& out) {
    if (dynamic_cast<const HudText*>(&c)) out = PictureKind::Text;
    else if (dynamic_cast<const rm::Image*>(&c)) out = PictureKind::Image;
    else if (dynamic_cast<const ClippedSprite*>(&c)) out = PictureKind::ClippedSprite;
    else if (dynamic_cast<const SpriteAnimation*>(&c)) out = PictureKind::SpriteAnimation;
    else if (dynamic_cast<const InputField*>(&c)) out = PictureKind::InputField;
    else return false;
    return true;
}

void AppendText(SpriteBatch& b, const TextureArray& t, const Mat4& m, Vec2 origin, std::string_view s,
                const TextStyle& style) {
    if (s.empty() || !t.hasFont() || style.size <= 0 || style.color.a <= 0) return;
    const Font& font = t.font(style.bold);
    const float layer = static_cast<float>(t.fontLayer(style.bold));
    const float k = style.size / font.lineHeight();
    int lines = 1;
    for (char c : s) lines += c == '\n';
    // The block of lines is centred on the origin; the first baseline sits
    // one ascent below its top.
    float baseline = origin.y + lines * style.size * 0.5f - font.ascent() * k;
    std::size_t start = 0;
    // The <= gives an empty last line its turn after a trailing newline, in step with the line
    // count above. For "ab\ncd" start goes 0, 3, 6, and 6 is past the size of 5.
    while (start <= s.size()) {
        std::size_t end = s.find('\n', start);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view line = s.substr(start, end - start);
        const float width = font.Measure(line) * k;
        float pen = origin.x - (style.anchor < 0 ? 0 : style.anchor > 0 ? width : width * 0.5f);
        // NextCodePoint moves i on, since a character may take several bytes.
        for (std::size_t i = 0; i < line.size();) {
            const Glyph& g = font.glyph(NextCodePoint(line, i));
            // Glyphs with no width draw nothing but still advance the pen.
            if (g.width > 0) {
                const float x0 = pen + g.left * k, y1 = baseline + g.top * k;
                // A font may span several layers, so the glyph's page is added to the font's first
                // one.
                Rect(b, m, x0, y1 - g.height * k, x0 + g.width * k, y1, {g.u0, g.v0, g.u1, g.v1},
                     layer + static_cast<float>(g.page), style.color);
            }
            pen += g.advance * k;
        }
        baseline -= style.size;
        start = end + 1;
    }
}

void AppendPicture(SpriteBatch& b, const TextureArray& t, const SceneObject& obj, const Component& c,
                   PictureKind kind, double realTime, const PictureLook& look) {
    // Multiplied on the left, the adjustment acts in world space, which is why ButtonLook takes
    // the centre from the world matrix.
    const Mat4 m = look.adjust * obj.transform().localToWorld();
    const Vec4& tint = look.tint;
    switch (kind) {
        case PictureKind::Text: {
            const auto& text = static_cast<const HudText&>(c);
            TextStyle style{text.size, AnchorFromName(text.anchor), text.bold, ToVec4(text.color) * tint};
            AppendText(b, t, m, {0, 0}, text.text, style);
            break;
        }
        case PictureKind::Image: DrawImage(b, t, m, static_cast<const rm::Image&>(c), tint); break;
        case PictureKind::ClippedSprite: Clipped(b, t, m, static_cast<const ClippedSprite&>(c), tint); break;
        case PictureKind::SpriteAnimation: Flipbook(b, t, m, static_cast<const SpriteAnimation&>(c), tint); break;
        case PictureKind::InputField: Field(b, t, m, static_cast<const InputField&>(c), realTime, tint); break;
    }
}

}  // namespace rm
