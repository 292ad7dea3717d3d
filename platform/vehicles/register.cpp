/*
 * Enters the vehicle controllers, chase camera, its config and wheels in the registry the caller
 * passes in, each under a text name matching its C++ type.
 */
#include "platform/register.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/car_wheels.h"
#include "platform/vehicles/chase_camera.h"
#include "platform/vehicles/motorbike_controller.h"

namespace rm {

void RegisterVehicleTypes(TypeRegistry& r) {
    r.Register<MotorbikeController>("MotorbikeController");
    r.Register<CarController>("CarController");
    r.Register<ChaseCamera>("ChaseCamera");
    r.Register<CameraConfig>("CameraConfig");
    r.Register<CarWheels>("CarWheels");
}

}  // namespace rm
