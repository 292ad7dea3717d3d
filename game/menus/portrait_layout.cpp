#include "game/menus/portrait_layout.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/hud/hud_space.h"
#include "platform/scene/scene_object.h"

namespace rm {

namespace {
// Room left clear at each side of an item shrunk to fit.
constexpr float kFitMargin = 0.1f;
}  // namespace

void PortraitLayout::Start() {
    // The authored layout is the wide one, whatever the screen is now.
    if (const HudAnchor* anchor = gameObject().GetComponent<HudAnchor>()) {
        wideAt_ = anchor->at;
        wideOffset_ = anchor->offset;
    }
    wideLocal_ = transform().localPosition();
    wideScale_ = transform().localScale();
    started_ = true;
    Update();
}

float PortraitLayout::ScaleFor(float aspect) const {
    float s = scale;
    if (fitWidth > 0) s = std::min(s, (kHudHeight * aspect - 2 * kFitMargin) / fitWidth);
    return std::max(s, 0.0f);
}

void PortraitLayout::Update() {
    if (!started_) return;
    const ScreenState& screen = engine().screen();
    const float aspect = static_cast<float>(std::max(screen.width, 1)) / static_cast<float>(std::max(screen.height, 1));
    const bool portrait = aspect < belowAspect;
    // Shrinking to fit follows the width, so an upright screen that changes
    // shape stays upright and still lays out again.
    if (portrait != portrait_ || (portrait && fitWidth > 0 && aspect != appliedAspect_)) Apply(portrait, aspect);
}

void PortraitLayout::Apply(bool portrait, float aspect) {
    portrait_ = portrait;
    appliedAspect_ = aspect;
    // An item that keeps its size leaves its scale alone: the game may have
    // shrunk it to nothing to hide it.
    if (scale != 1.0f || fitWidth > 0) transform().SetLocalScale(portrait ? wideScale_ * ScaleFor(aspect) : wideScale_);
    HudAnchor* anchor = gameObject().GetComponent<HudAnchor>();
    if (!anchor) {
        if (!move) return;
        const Vec3 local = transform().localPosition();
        const Vec2 p = portrait ? offset : Vec2(wideLocal_.x, wideLocal_.y);
        transform().SetLocalPosition(Vec3(p.x, p.y, local.z));
        return;
    }
    anchor->at = portrait ? at : wideAt_;
    anchor->offset = portrait ? offset : wideOffset_;
    anchor->Apply();
}

void PortraitLayout::Describe(TypeInfo<PortraitLayout>& t) {
    using P = PortraitLayout;
    t.field("belowAspect", &P::belowAspect)
        .field("at", &P::at)
        .field("offset", &P::offset)
        .field("move", &P::move)
        .field("scale", &P::scale)
        .field("fitWidth", &P::fitWidth);
}

}  // namespace rm
