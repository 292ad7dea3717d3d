/*
 * Switches an item between its authored place and size and a second set, whenever the screen's
 * aspect crosses a threshold.
 */
#include "game/menus/portrait_layout.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {

void PortraitLayout::Start() {
    // The authored layout is the wide one, whatever the screen is now.
    if (const HudAnchor* anchor = gameObject().GetComponent<HudAnchor>()) {
        wideAt_ = anchor->at;
        wideOffset_ = anchor->offset;
    }
    wideScale_ = transform().localScale();
    started_ = true;
    // Applies the second place at once when the screen is already narrow, without waiting for the
    // next frame.
    Update();
}

void PortraitLayout::Update() {
    if (!started_) return;
    const ScreenState& screen = engine().screen();
    // Clamping both sides to 1 avoids a division by zero; 1080 by 1920 gives 0.5625.
    const float aspect = static_cast<float>(std::max(screen.width, 1)) / static_cast<float>(std::max(screen.height, 1));
    const bool portrait = aspect < belowAspect;
    if (portrait != portrait_) Apply(portrait);
}

void PortraitLayout::Apply(bool portrait) {
    portrait_ = portrait;
    // The factor multiplies the saved scale, not the current one, so repeated switches do not
    // compound.
    transform().SetLocalScale(portrait ? wideScale_ * scale : wideScale_);
    HudAnchor* anchor = gameObject().GetComponent<HudAnchor>();
    if (!anchor) return;
    anchor->at = portrait ? at : wideAt_;
    anchor->offset = portrait ? offset : wideOffset_;
    anchor->Apply();
}

void PortraitLayout::Describe(TypeInfo<PortraitLayout>& t) {
    using P = PortraitLayout;
    t.field("belowAspect", &P::belowAspect).field("at", &P::at).field("offset", &P::offset).field("scale", &P::scale);
}

}  // namespace rm
