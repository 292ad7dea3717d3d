/*
 * Fills a type registry with the engine's types, group by group; the string given to Register is
 * the name the type goes by.
 */
#include "platform/register.h"

#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"

namespace rm {

void RegisterEngineTypes(TypeRegistry& r) {
    RegisterSceneComponentTypes(r);
    RegisterPhysicsTypes(r);
    RegisterVehicleTypes(r);
    RegisterHudTypes(r);
    RegisterMediaTypes(r);
}

void RegisterSceneComponentTypes(TypeRegistry& r) {
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<Camera>("Camera");
}

}  // namespace rm
