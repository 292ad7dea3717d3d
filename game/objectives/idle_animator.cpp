/*
 * Stores its own object in anim and clears the animator's "Runing" flag once at start.
 */
#include "game/objectives/idle_animator.h"

#include "platform/media/animator.h"
#include "platform/scene/scene_object.h"

namespace rm {

void Testscript::Start() {
    anim = gameObject().ref();
    if (Animator* a = gameObject().GetComponent<Animator>()) a->SetBool("Runing", false);
}

}  // namespace rm
