#include "game/levelrun/vehicle_choice.h"

#include "game/levelrun/game_controller.h"
#include "game/levelrun/scene_steps.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/motorbike_controller.h"

namespace rm {

void VehicleChoice::Start() {
    if (GameController* gc = FindGamePlayController(gameObject().scene())) gc->carControl();
    SceneObject* carBody = car.get();
    carRides = carBody && carBody->activeSelf();
    if (!carRides) steps::SetActive(bike, true);
    steps::SetActive(car, carRides);
    steps::Enable<MotorbikeController>(&gameObject(), !carRides);
    steps::Enable<CarController>(&gameObject(), carRides);
    for (const ObjectRef& c : bikeControls) steps::SetActive(c, !carRides);
    for (const ObjectRef& c : carControls) steps::SetActive(c, carRides);
}

void VehicleChoice::Describe(TypeInfo<VehicleChoice>& t) {
    t.field("bike", &VehicleChoice::bike)
        .field("car", &VehicleChoice::car)
        .field("bikeControls", &VehicleChoice::bikeControls)
        .field("carControls", &VehicleChoice::carControls)
        .field("carRides", &VehicleChoice::carRides);
}

}  // namespace rm
