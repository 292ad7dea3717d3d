#include "game/objectives/ride_contacts.h"

#include "platform/scene/scene_object.h"

namespace rm {

void RideContacts::Pass(ContactEvent kind, const Contact& c) {
    SceneObject* to = rider.get();
    // The rider's root touching its own ride is no contact with the world, and
    // a root that is itself ridden hears its own contacts already.
    if (!to || to == &gameObject() || !gameObject().CompareTag("myCar")) return;
    if (c.other == to || c.otherBody == to || to->CompareTag("myCar")) return;
    RaiseContact(*to, kind, c);
}

}  // namespace rm
