#include "platform/register.h"
#include "platform/vehicles/chase_camera.h"

namespace rm {

void RegisterVehicleTypes(TypeRegistry& r) {
    r.Register<ChaseCamera>("ChaseCamera");
    r.Register<CameraConfig>("CameraConfig");
}

}  // namespace rm
