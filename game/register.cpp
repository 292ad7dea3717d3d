/*
 * Fills one registry with every subsystem's types, starting with the engine's own.
 */
#include "game/register.h"

#include "platform/register.h"

namespace rm {

void RegisterGameTypes(TypeRegistry& r) {
    RegisterEngineTypes(r);
    RegisterStateTypes(r);
    RegisterLevelRunTypes(r);
    RegisterMenuTypes(r);
    RegisterObjectiveTypes(r);
    RegisterRidingTypes(r);
    RegisterAmbientTypes(r);
}

}  // namespace rm
