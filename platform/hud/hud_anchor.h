#pragma once
// Keeps a HUD item at a corner, an edge or the centre of the screen, at an
// offset in HUD units (x to the right, y up), so the same scene works at any
// window size and aspect: ride buttons stay in their corners on a wide
// screen, a 4:3 one and a phone held upright. The item's local x and y are
// set from the screen's shape when it starts and whenever that shape, the
// anchor or the offset changes, so a tween may still move it in between.
// Anchored items sit under a canvas whose HUD camera looks at its origin.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// Which point of the screen: -1 left or bottom, 0 centre, 1 right or top.
struct AnchorPoint {
    int x = 0;
    int y = 0;
    bool operator==(const AnchorPoint&) const = default;
};

// "top-left", "top", "top-right", "left", "center", "right", "bottom-left",
// "bottom", "bottom-right"; false for any other name.
bool ParseAnchorPoint(std::string_view name, AnchorPoint& out);
std::string AnchorPointName(AnchorPoint p);

// Where the anchor point plus offset lands in HUD space on a screen of that
// aspect (width / height).
Vec2 AnchoredHudPosition(AnchorPoint at, Vec2 offset, float aspect);

template <>
struct FieldTraits<AnchorPoint> {
    static constexpr FieldKind kind = FieldKind::String;
    static nlohmann::json Get(const AnchorPoint& p) { return AnchorPointName(p); }
    static std::string Set(AnchorPoint& p, const nlohmann::json& j, const RefResolver&) {
        if (j.is_string() && ParseAnchorPoint(j.get_ref<const std::string&>(), p)) return {};
        return "an anchor: top-left, top, top-right, left, center, right, bottom-left, bottom or bottom-right";
    }
};

class HudAnchor : public Behaviour {
public:
    AnchorPoint at;
    Vec2 offset{0, 0};

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    // Places the item now for the engine's screen.
    void Apply();

    static void Describe(TypeInfo<HudAnchor>& t) { t.field("at", &HudAnchor::at).field("offset", &HudAnchor::offset); }

private:
    AnchorPoint appliedAt_{2, 2};   // none yet
    Vec2 appliedOffset_{0, 0};
    float appliedAspect_ = 0;
};

}  // namespace rm
