/*
 * Builds the whole control chain before a test starts, so that press("Forward") goes through the
 * HUD button's message to the controller and on to the bike that ride() returns. Tests advance the
 * inherited world themselves between presses.
 */
#pragma once
// The player's bike on a long road with its five ride buttons, each a HUD
// button that sends "press" and "release" to its Controller_bike_kuv.
#include <string>

#include "game/riding/ride_controls.h"
#include "platform/hud/button.h"
#include "tests/platform/vehicles/ride_fixture.h"

namespace rm::test {

class RideControls : public RideWorld {
public:
    static constexpr const char* kNames[] = {"Forward", "Shift", "Backward", "Left", "Right"};

    RideControls() {
        bike = &Bike("PlayerBike");
        SceneObject& hud = w.make("RideControls");
        for (const char* n : kNames) {
            SceneObject& o = w.make(n, &hud);
            auto* b = o.AddComponent<Button>();
            b->onPress = "press";
            b->onRelease = "release";
            o.AddComponent<Controller_bike_kuv>();
        }
        // A second pass, because every controller refers to the Shift object and "Forward" is made
        // before it exists.
        for (const char* n : kNames) {
            Controller_bike_kuv& c = control(n);
            c.PLAYER = bike->ref();
            c.shift = w.find("Shift")->ref();
        }
    }

    // The lookups here are dereferenced unchecked, so the name must be one of kNames.
    Controller_bike_kuv& control(const std::string& name) { return *w.find(name)->GetComponent<Controller_bike_kuv>(); }
    Button& button(const std::string& name) { return *w.find(name)->GetComponent<Button>(); }
    MotorbikeController& ride() { return Ride(*bike); }
    void press(const std::string& name) { button(name).Press(); }
    void release(const std::string& name) { button(name).Release(); }

    SceneObject* bike = nullptr;
};

}  // namespace rm::test
