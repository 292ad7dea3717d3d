/*
 * Turns anchor names into grid points and back, and places anchored items in HUD space. Start and
 * Update both go through Apply, which compares the anchor, the offset and the screen's aspect with
 * the values it last applied and moves the item if one of them differs.
 */
#include "platform/hud/hud_anchor.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/hud/hud_space.h"
#include "platform/scene/scene_object.h"

namespace rm {

namespace {

struct Named {
    std::string_view name;
    AnchorPoint point;
};
constexpr Named kPoints[] = {
    {"top-left", {-1, 1}},    {"top", {0, 1}},       {"top-right", {1, 1}},
    {"left", {-1, 0}},        {"center", {0, 0}},    {"right", {1, 0}},
    {"bottom-left", {-1, -1}}, {"bottom", {0, -1}}, {"bottom-right", {1, -1}},
};

}  // namespace

bool ParseAnchorPoint(std::string_view name, AnchorPoint& out) {
    for (const Named& n : kPoints)
        if (n.name == name) {
            out = n.point;
            return true;
        }
    return false;
}

std::string AnchorPointName(AnchorPoint p) {
    for (const Named& n : kPoints)
        if (n.point == p) return std::string(n.name);
    // A point off the -1..1 grid has no entry and is reported as the centre.
    return "center";
}

Vec2 AnchoredHudPosition(AnchorPoint at, Vec2 offset, float aspect) {
    const float halfHeight = kHudHeight * 0.5f;
    const float halfWidth = halfHeight * aspect;
    // At 16:9, "top-right" with offset (-1, -1) gives (8.89 - 1, 5 - 1), about (7.89, 4).
    return {static_cast<float>(at.x) * halfWidth + offset.x, static_cast<float>(at.y) * halfHeight + offset.y};
}

void HudAnchor::Apply() {
    const ScreenState& screen = engine().screen();
    const float aspect = static_cast<float>(std::max(screen.width, 1)) / static_cast<float>(std::max(screen.height, 1));
    // The applied aspect starts at 0, which no screen yields, so the first call gets past this
    // test.
    if (at == appliedAt_ && offset == appliedOffset_ && aspect == appliedAspect_) return;
    appliedAt_ = at;
    appliedOffset_ = offset;
    appliedAspect_ = aspect;
    const Vec2 p = AnchoredHudPosition(at, offset, aspect);
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    // Only x and y are replaced; the item keeps its own z.
    t.SetLocalPosition(Vec3(p.x, p.y, local.z));
}

}  // namespace rm
