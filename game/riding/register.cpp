#include "game/register.h"

namespace rm {

void RegisterRidingTypes(TypeRegistry&) {}

}  // namespace rm
