#include "game/register.h"

namespace rm {

void RegisterAmbientTypes(TypeRegistry&) {}

}  // namespace rm
