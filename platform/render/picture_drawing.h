#pragma once
// Turns the HUD toolkit's items into quads: text meshes and labels, images
// (with their fill), clipped sprites (only the clip region), sprite
// animations (the current frame) and input fields (box, text, caret). Quads
// are built in the object's own plane and carried to the world by its
// transform, so HUD items move, turn and scale like any object.
#include <string_view>

#include "platform/core/math.h"

namespace rm {

class Button;
class Component;
class SceneObject;
class SpriteBatch;
class TextureArray;

enum class PictureKind { Text, Image, ClippedSprite, SpriteAnimation, InputField };

// Which picture component this is, if any.
bool PictureKindOf(const Component& c, PictureKind& out);

struct TextStyle {
    float size = 0.5f;          // line height, local units
    int anchor = 0;             // -1 left end on the origin, 0 centred, 1 right end
    bool bold = false;
    Vec4 color{1, 1, 1, 1};
};
int AnchorFromName(std::string_view name);

void AppendText(SpriteBatch& batch, const TextureArray& textures, const Mat4& world, Vec2 origin,
                std::string_view utf8, const TextStyle& style);

// How a button shows its state on everything drawn under it: held, it sinks
// (a little smaller and darker) so a thumb on a touch screen feels it take;
// disabled, it fades, so it reads as out of play. The identity for no button.
struct PictureLook {
    Mat4 adjust{1.0f};          // applied after the object's own transform
    Vec4 tint{1, 1, 1, 1};      // multiplies every colour
};
PictureLook ButtonLook(const Button* button);

// realTime makes a focused field's caret blink.
void AppendPicture(SpriteBatch& batch, const TextureArray& textures, const SceneObject& obj, const Component& c,
                   PictureKind kind, double realTime, const PictureLook& look = {});

}  // namespace rm
