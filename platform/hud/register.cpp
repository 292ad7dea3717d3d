#include "platform/hud/button.h"
#include "platform/hud/hud_items.h"
#include "platform/register.h"

namespace rm {

void RegisterHudTypes(TypeRegistry& r) {
    r.Register<TextMesh>("TextMesh");
    r.Register<Button>("Button");
    r.Register<Image>("Image");
    r.Register<Canvas>("Canvas");
}

}  // namespace rm
