#pragma once
// Two small camera behaviours of the levels: a button that switches an extra
// camera on and off, and a showcase camera that circles its target.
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

}  // namespace rm
