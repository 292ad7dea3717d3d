#pragma once
// The player's one vehicle root carries every body the player rides: the
// motorbike and the car the menu offers, and the bodies some levels ride
// whatever the menu chose (the ice-cream cycle of the delivery, the jet ski
// of the harbour race). This behaviour runs the vehicle set-up of the level
// run when the level starts and hands the ride to the controller of the body
// that rides, with that body's on-screen controls. With no vehicle chosen yet
// the motorbike rides.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

namespace vehicle_tables {

struct StartPose {
    Vec3 position;
    float yaw;  // degrees about up
};

// A level that rides one body of the root, on the motorbike controller and
// the motorbike's buttons, whatever the menu chose; a level without a row
// rides the menu's choice.
struct LevelVehicle {
    int level;
    const char* body;                // a child of the vehicle root, by name
    std::optional<StartPose> start;  // none: where the level's set-up put the vehicle
};
inline constexpr LevelVehicle kLevelVehicles[] = {
    {3, "Cycle", {}},
    {11, "JETSKI", StartPose{{128, 30.8f, 292}, 0}},
};

}  // namespace vehicle_tables

class VehicleChoice : public Behaviour {
public:
    ObjectRef bike, car;                               // the menu's two bodies under this root
    std::vector<ObjectRef> bikeControls, carControls;  // their on-screen controls
    ObjectRef chaseCamera;                             // framed by a level's own body, if it says how

    void Start() override;
    // For the runner and tests: whether the car rides, and the name of the
    // body that rides.
    bool carRides = false;
    std::string rides;

    static void Describe(TypeInfo<VehicleChoice>& t);

private:
    void RideMenuChoice();
    void RideLevelBody(SceneObject& body, const vehicle_tables::LevelVehicle& row);
    void HandControls(bool car);
};

}  // namespace rm
