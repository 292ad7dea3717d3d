#include "game/ambient/level_sky.h"
#include "game/register.h"

namespace rm {

void RegisterAmbientTypes(TypeRegistry& r) { r.Register<LevelSky>("LevelSky"); }

}  // namespace rm
