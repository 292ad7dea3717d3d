#include "game/register.h"

namespace rm {

void RegisterObjectiveTypes(TypeRegistry&) {}

}  // namespace rm
