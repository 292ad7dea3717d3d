#pragma once
// While a cut-scene shot or the fade to black stands between the rider and
// the road, the vehicle ridden is held where it is: a rider cannot steer
// what they cannot see, and a ride left rolling ends the shot somewhere the
// player never chose. When the ride shows again the vehicle is let go, but
// only if this hold was what stopped it and the run is still being played:
// a vehicle stopped by a finish, a pause or a hand-over stays as it is.
// The level clock stands for as long as the hold lasts in a run still
// played, so a shot the player must sit through costs them no time.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class CutSceneHold : public Behaviour {
public:
    std::vector<ObjectRef> shots;  // cameras that, switched on, show something else than the ride
    ObjectRef fade;                // the black image of the fade cut-scenes

    bool holding = false;  // for the runner and tests: the vehicle is held now

    void Update() override;
    // Whether a shot or the fade hides the ride this frame.
    bool RideHidden() const;

    static void Describe(TypeInfo<CutSceneHold>& t) {
        t.field("shots", &CutSceneHold::shots).field("fade", &CutSceneHold::fade).field("holding", &CutSceneHold::holding);
    }

private:
    void StandClock(bool stand);

    ObjectRef held_;           // the vehicle this hold made kinematic
    bool clockStood_ = false;  // this hold stopped the level clock
};

}  // namespace rm
