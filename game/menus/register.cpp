#include "game/register.h"

namespace rm {

void RegisterMenuTypes(TypeRegistry&) {}

}  // namespace rm
