#pragma once
// On a screen narrower than it is tall (a phone held upright, a narrow
// window) a menu laid out for a wide screen runs off its sides. An item with
// this behaviour takes a second place there: its anchor moves to another
// point and offset of the screen (an item with no anchor moves to that
// offset inside its parent, when asked to) and the item shrinks by a factor,
// and further where it would still be wider than the screen; when the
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
    bool move = false;          // an item with no anchor takes offset as its local x and y
    float scale = 1.0f;
    // The item's authored width in HUD units: where the screen is narrower
    // than that (less a margin), the item shrinks until it fits. 0 never.
    float fitWidth = 0.0f;

    void Start() override;
    void Update() override;

    bool portrait() const { return portrait_; }
    // The factor the second place scales by on a screen of that aspect.
    float ScaleFor(float aspect) const;

    static void Describe(TypeInfo<PortraitLayout>& t);

private:
    void Apply(bool portrait, float aspect);

    bool started_ = false;
    bool portrait_ = false;
    float appliedAspect_ = 0;
    AnchorPoint wideAt_;
    Vec2 wideOffset_{0, 0};
    Vec3 wideLocal_{0, 0, 0};
    Vec3 wideScale_{1, 1, 1};
};

}  // namespace rm
