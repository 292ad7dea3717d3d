#pragma once
// The player's one vehicle root carries both a motorbike and a car: this
// behaviour runs the vehicle set-up of the level run when the level starts
// and hands the ride to the controller of the body that set-up switched on,
// with that body's on-screen controls. With no vehicle chosen yet the
// motorbike rides.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class VehicleChoice : public Behaviour {
public:
    ObjectRef bike, car;                           // the two bodies under this root
    std::vector<ObjectRef> bikeControls, carControls;  // their on-screen controls

    void Start() override;
    // True once the car rides; for the runner and tests.
    bool carRides = false;

    static void Describe(TypeInfo<VehicleChoice>& t);
};

}  // namespace rm
