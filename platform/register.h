#pragma once
// Registers the engine's own component types with the registry.
#include "platform/scene/registry.h"

namespace rm {

void RegisterEngineTypes(TypeRegistry& r);

// One per module, each in its folder's register.cpp.
void RegisterSceneComponentTypes(TypeRegistry& r);
void RegisterPhysicsTypes(TypeRegistry& r);
void RegisterVehicleTypes(TypeRegistry& r);
void RegisterHudTypes(TypeRegistry& r);
void RegisterMediaTypes(TypeRegistry& r);

}  // namespace rm
