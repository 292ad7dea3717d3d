#include "platform/register.h"

namespace rm {

void RegisterVehicleTypes(TypeRegistry&) {}

}  // namespace rm
