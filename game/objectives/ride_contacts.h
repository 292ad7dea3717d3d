#pragma once
// A vehicle the player can take over during a level (the removal truck). The
// pickups, rings, hazards and zones a ride meets are answered by the
// behaviours on the player's own vehicle root; while this vehicle is the one
// ridden (it carries the "myCar" tag), what it touches reaches them too, as
// if the root had touched it. Parked, it passes nothing on.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class RideContacts : public Behaviour {
public:
    ObjectRef rider;  // the object whose behaviours answer to the ride

    void OnTriggerEnter(const Contact& c) override { Pass(ContactEvent::TriggerEnter, c); }
    void OnTriggerExit(const Contact& c) override { Pass(ContactEvent::TriggerExit, c); }
    void OnCollisionEnter(const Contact& c) override { Pass(ContactEvent::CollisionEnter, c); }
    void OnCollisionStay(const Contact& c) override { Pass(ContactEvent::CollisionStay, c); }

    static void Describe(TypeInfo<RideContacts>& t) { t.field("rider", &RideContacts::rider); }

private:
    void Pass(ContactEvent kind, const Contact& c);
};

}  // namespace rm
