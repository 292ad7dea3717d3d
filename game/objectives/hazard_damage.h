#pragma once
// The player vehicle's own health against hazards: each hazard hit costs a
// quarter, jump pads throw it up, and an empty bar ends the run, with the
// rider thrown off and the wreck burning after a trigger.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class RigidBody;

class damager : public Behaviour {
public:
    ObjectRef bar;     // the vehicle's health bar, a clipped sprite
    ObjectRef man;     // the rider figure
    ObjectRef fire;    // the burning effect
    ObjectRef bar1;    // the health bar's frame
    ObjectRef line, line1, line2;  // raised and lowered after a jump
    float barprogress = 1;
    bool fir = false;   // show the fire on the next frame
    bool jump = false;  // run the jump motion on the next frame
    std::vector<ObjectRef> controls;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Contact& c) override;
    void OnTriggerEnter(const Contact& c) override;

    void hidecontrols();
    void wait();
    void wait1();

    static void Describe(TypeInfo<damager>& t);

private:
    void LoseHealth();
    void Die(float dialogDelay);
    RigidBody* Body() const;
    void MoveLine(const ObjectRef& which, float y, float speed, float delay);
};

}  // namespace rm
