/*
 * Mirrors and scales a group of controls by telling its own writes from everyone else's. Each
 * Update compares the anchor, scale and child positions with the values it last wrote; a
 * difference means other code has placed the group, and that value becomes the new base. The
 * result is then worked out from the bases, not from the last result, so mirroring and scaling
 * don't pile up from frame to frame.
 */
#include "game/riding/controls_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/hud/hud_image.h"
#include "platform/hud/hud_space.h"
#include "platform/scene/scene_object.h"

namespace rm {

void ControlsLayout::Start() {
    children_.clear();
    if (mirrorChildren)
        for (Transform* ch : transform().children()) {
            // Stored as both base and last written value, so a move made before the first Update
            // shows up as a difference there.
            const float x = ch->localPosition().x;
            children_.push_back({ch->gameObject().ref(), x, x});
        }
    // Placed first in Update: every Start of the frame (the upright
    // layout's among them) has then taken the authored places.
    started_ = false;
}

// Reads the base offset and scale, so Update must refresh those first. With room 4 and reach 3.2 a
// wanted 1.5 comes back as 1.25; with room 3 it is held at 1. The early return for sizes up to 1
// also keeps the clamp's bounds in order.
float ControlsLayout::SizeThatFits(float wanted, float aspect) const {
    if (wanted <= 1.0f) return wanted;
    // How far in from its side of the screen the group reaches at its own
    // size: its offset plus its widest button's far edge.
    float half = 0;
    for (const Transform* ch : transform().children()) {
        const Image* image = ch->gameObject().GetComponent<Image>();
        if (!image) continue;
        half = std::max(half, std::fabs(ch->localPosition().x) + image->size.x * 0.5f);
    }
    const float reach = std::fabs(baseOffset_.x) + half * std::fabs(baseScale_.x);
    const float room = kHudHeight * aspect * 0.5f - 0.1f;
    if (reach <= 0) return wanted;
    return std::clamp(room / reach, 1.0f, wanted);
}

void ControlsLayout::Update() {
    const PlayerOptions& o = engine().options();
    const ScreenState& screen = engine().screen();
    const float aspect = static_cast<float>(std::max(screen.width, 1)) / static_cast<float>(std::max(screen.height, 1));
    bool dirty = !started_ || o.steerOnRight != mirrored_ || o.controlsSize != size_ || aspect != aspect_;
    aspect_ = aspect;
    mirrored_ = o.steerOnRight;
    size_ = o.controlsSize;

    HudAnchor* anchor = gameObject().GetComponent<HudAnchor>();
    if (anchor && (!started_ || anchor->at != wroteAt_ || anchor->offset != wroteOffset_)) {
        baseAt_ = anchor->at;
        baseOffset_ = anchor->offset;
        dirty = true;
    }
    const Vec3 scale = transform().localScale();
    if (!started_ || scale != wroteScale_) {
        baseScale_ = scale;
        dirty = true;
    }
    for (Child& c : children_)
        if (SceneObject* ch = c.object.get(); ch && ch->transform().localPosition().x != c.wrote) {
            c.base = ch->transform().localPosition().x;
            dirty = true;
        }
    started_ = true;
    if (!dirty) return;

    const float side = mirrored_ ? -1.0f : 1.0f;
    applied_ = SizeThatFits(size_, aspect);
    if (anchor) {
        // Mirrored at size 1.2, a base offset of (1.5, 2) is written as (-1.8, 2.4). The written
        // values are remembered exactly, or the next frame would take them for a new base.
        wroteAt_ = {anchor->at.x = baseAt_.x * static_cast<int>(side), anchor->at.y = baseAt_.y};
        wroteOffset_ = anchor->offset = {baseOffset_.x * side * applied_, baseOffset_.y * applied_};
        anchor->Apply();
    }
    wroteScale_ = baseScale_ * applied_;
    transform().SetLocalScale(wroteScale_);
    for (Child& c : children_)
        if (SceneObject* ch = c.object.get()) {
            Vec3 p = ch->transform().localPosition();
            p.x = c.wrote = c.base * side;
            ch->transform().SetLocalPosition(p);
        }
}

}  // namespace rm
