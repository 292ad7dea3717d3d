#pragma once
// On a screen narrower than it is tall (a phone held upright, a narrow
// window) a menu laid out for a wide screen runs off its sides. An item with
// this behaviour takes a second place there: its anchor moves to another
// point and offset of the screen and the item shrinks by a factor; when the
// screen turns wide again, the authored place and size come back.
#include "platform/core/math.h"
#include "platform/hud/hud_anchor.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class PortraitLayout : public Behaviour {
public:
    float belowAspect = 1.0f;   // width / height under which the second place holds
    AnchorPoint at;             // the second place, as a HudAnchor gives it
    Vec2 offset{0, 0};
    float scale = 1.0f;

    void Start() override;
    void Update() override;

    bool portrait() const { return portrait_; }

    static void Describe(TypeInfo<PortraitLayout>& t);

private:
    void Apply(bool portrait);

    bool started_ = false;
    bool portrait_ = false;
    AnchorPoint wideAt_;
    Vec2 wideOffset_{0, 0};
    Vec3 wideScale_{1, 1, 1};
};

}  // namespace rm
