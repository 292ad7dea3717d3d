/*
 * Enters the sound, animation and agent components in the caller's type registry.
 */
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/nav_mesh_agent.h"
#include "platform/register.h"

namespace rm {

// The names are literals, so renaming a class leaves its registered name unchanged.
void RegisterMediaTypes(TypeRegistry& r) {
    r.Register<AudioSource>("AudioSource");
    r.Register<Animation>("Animation");
    r.Register<Animator>("Animator");
    r.Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace rm
