#pragma once
// Registers every behaviour type of the game with the registry, so scene
// files, delayed calls, buttons and the runner find them by name.
#include "platform/scene/registry.h"

namespace rm {

void RegisterGameTypes(TypeRegistry& r);

// One per subsystem, each in its own folder's register.cpp.
void RegisterStateTypes(TypeRegistry& r);
void RegisterLevelRunTypes(TypeRegistry& r);
void RegisterMenuTypes(TypeRegistry& r);
void RegisterObjectiveTypes(TypeRegistry& r);
void RegisterRidingTypes(TypeRegistry& r);
void RegisterAmbientTypes(TypeRegistry& r);

}  // namespace rm
