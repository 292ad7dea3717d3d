#pragma once
// Small camera behaviours of the levels: a button that switches an extra
// camera on and off, a showcase camera that circles its target, and the
// riding camera's reach, which follows the player's camera distance.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// Follows its own flag, not the camera's state: the first press always
// switches the camera on.
class cameractive : public Behaviour {
public:
    ObjectRef cam;

    void Start() override { check_ = false; }
    void camer();

    static void Describe(TypeInfo<cameractive>& t);

private:
    bool check_ = false;
};

// Steps sideways a fixed distance each frame and turns back to face the
// target, so it circles it at a slowly growing radius. The step is fixed by
// the frame it starts in.
class camermovementt : public Behaviour {
public:
    ObjectRef target;

    void Start() override;
    void Update() override;

    static void Describe(TypeInfo<camermovementt>& t);

private:
    float speed_ = 0.0f;
};

// Beside a ChaseCamera: sets its reach from the player's camera distance
// (options) every frame, so a change shows at once, whichever body the
// ride has moved to and however that body frames the camera.
class RideCameraReach : public Behaviour {
public:
    void Update() override;
    static void Describe(TypeInfo<RideCameraReach>&) {}
};

}  // namespace rm
