#include "platform/physics/rigid_body.h"
#include "platform/register.h"

namespace rm {

void RegisterPhysicsTypes(TypeRegistry& r) { r.Register<RigidBody>("RigidBody"); }

}  // namespace rm
