#pragma once
// Puts a group of on-screen ride controls where the player asked (options):
// with the steering on the right, the steering group and the pedal group
// swap sides of the screen, each mirrored about the middle (the throttle
// stays at the screen's edge: `mirrorChildren` mirrors the buttons inside
// the group too); the size option scales the group. The anchor, the upright
// layout and the game (which hides a group by scaling it to nothing and
// shows it at its riding size) keep placing the group as they always did:
// each frame this takes whatever they last set as the group's own place and
// size, and mirrors and scales that. It scales about the group's corner of
// the screen (the offset from the anchor grows with it), so a bigger group
// keeps its margin and grows toward the middle; it grows only as far as
// its own half of the screen has room, so the two groups never meet on a
// narrow screen (it may always shrink). The buttons' touch areas follow
// their transforms, so they move and scale with what is drawn.
#include <vector>

#include "platform/core/math.h"
#include "platform/hud/hud_anchor.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class ControlsLayout : public Behaviour {
public:
    bool mirrorChildren = false;

    // The size the group is drawn at now: the player's, held to the room.
    float appliedSize() const { return applied_; }

    void Start() override;
    void Update() override;

    static void Describe(TypeInfo<ControlsLayout>& t) {
        t.field("mirrorChildren", &ControlsLayout::mirrorChildren);
    }

private:
    struct Child {
        ObjectRef object;
        float base = 0, wrote = 0;
    };
    bool started_ = false;
    bool mirrored_ = false;
    float size_ = 1.0f;
    float applied_ = 1.0f;
    float aspect_ = 0;
    float SizeThatFits(float wanted, float aspect) const;
    AnchorPoint baseAt_, wroteAt_;
    Vec2 baseOffset_{0, 0}, wroteOffset_{0, 0};
    Vec3 baseScale_{1, 1, 1}, wroteScale_{1, 1, 1};
    std::vector<Child> children_;
};

}  // namespace rm
