/*
 * Registers the HUD component types, each under its class name as a string; scenes ask for types
 * by name, so changing a string breaks scenes that use it.
 */
#include "platform/hud/hud_anchor.h"
#include "platform/hud/hud_items.h"
#include "platform/register.h"

namespace rm {

void RegisterHudTypes(TypeRegistry& r) {
    r.Register<TextMesh>("TextMesh");
    r.Register<TextLabel>("TextLabel");
    r.Register<Button>("Button");
    r.Register<Image>("Image");
    r.Register<ClippedSprite>("ClippedSprite");
    r.Register<SpriteAnimation>("SpriteAnimation");
    r.Register<InputField>("InputField");
    r.Register<Canvas>("Canvas");
    r.Register<HudAnchor>("HudAnchor");
}

}  // namespace rm
