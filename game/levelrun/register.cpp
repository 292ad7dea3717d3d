#include "game/register.h"

namespace rm {

void RegisterLevelRunTypes(TypeRegistry&) {}

}  // namespace rm
