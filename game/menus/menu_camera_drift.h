#pragma once
// The main menu's backdrop camera: swings slowly to and fro about a point of
// interest (the vehicle on show), always looking at it, so the street behind
// the menu feels alive without pulling the eye off the buttons. It follows
// game time, so it holds still while the first-launch policy panel freezes
// the game.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class MenuCameraDrift : public Behaviour {
public:
    ObjectRef target;          // what the camera keeps in view; without one it stays put
    Vec3 lookOffset{0, 0, 0};  // aim this far from the target's position (world units)
    float swing = 10.0f;       // degrees either side of the authored view
    float period = 24.0f;      // seconds for one swing there and back

    void Start() override;
    void Update() override;

    static void Describe(TypeInfo<MenuCameraDrift>& t) {
        t.field("target", &MenuCameraDrift::target)
            .field("lookOffset", &MenuCameraDrift::lookOffset)
            .field("swing", &MenuCameraDrift::swing)
            .field("period", &MenuCameraDrift::period);
    }

private:
    Vec3 pivot_{0, 0, 0};   // the target's position when the menu opened
    Vec3 arm_{0, 0, 0};     // from the pivot to the authored camera position
    float clock_ = 0.0f;
    bool ready_ = false;
};

}  // namespace rm
