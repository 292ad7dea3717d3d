#pragma once
// The chase camera that follows the player's vehicle ("RideCamera"), and the
// camera configuration the finish line switches on for its slow orbit.
// Both follow what is drawn (the smoothed pose), so the camera does not
// judder when frames and physics steps fall out of step.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class ChaseCamera : public Behaviour {
public:
    ObjectRef target;        // followed object; empty: the camera stays put
    float height = 2.5f;     // above the target
    float distance = 6.0f;   // behind the target
    float smooth = 5.0f;     // how fast it closes in, per second
    float lookHeight = 1.0f; // aims this far above the target's origin
    // A factor on distance and height together, so the camera backs off
    // along the same slope: the player's camera distance.
    float reach = 1.0f;

    void LateFollow(float dt);
    void Update() override { LateFollow(deltaTime()); }
    void ClearTarget() { target.reset(); }

    static void Describe(TypeInfo<ChaseCamera>& t);
};

// When enabled, the camera on this object circles its target slowly, facing
// it: the finish-line shot. The radius and height it starts from are where
// the camera is when it is switched on.
class CameraConfig : public Behaviour {
public:
    ObjectRef target;          // empty: the chase camera's target here, else the object tagged "myCar"
    float orbitSpeed = 20.0f;  // degrees per second about the target
    float distance = 8.0f;     // used when the camera starts too close to its target
    float height = 3.0f;

    void Update() override;
    void OnEnabledChanged() override { orbiting_ = false; }

    static void Describe(TypeInfo<CameraConfig>& t);

private:
    SceneObject* Pivot() const;
    bool orbiting_ = false;
    float angle_ = 0.0f;   // degrees about the pivot, 0 along +z
    float radius_ = 0.0f;
    float rise_ = 0.0f;
};

// Where the object is drawn this frame (its smoothed pose when it is a moving body).
Vec3 DrawnPosition(const SceneObject& o);
Quat DrawnRotation(const SceneObject& o);

}  // namespace rm
