/*
 * Makes the body and collider components known to the type registry, pairing each type with its
 * name in text.
 */
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/register.h"

namespace rm {

void RegisterPhysicsTypes(TypeRegistry& r) {
    r.Register<RigidBody>("RigidBody");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<SphereCollider>("SphereCollider");
    r.Register<CapsuleCollider>("CapsuleCollider");
    r.Register<MeshCollider>("MeshCollider");
}

}  // namespace rm
