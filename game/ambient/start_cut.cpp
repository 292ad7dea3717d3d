/*
 * Switches off the listed objects at start, skipping references that yield none.
 */
#include "game/ambient/start_cut.h"

#include "platform/scene/scene_object.h"

namespace rm {

void StartCut::Start() {
    for (const ObjectRef& r : off) {
        if (SceneObject* o = r.get()) o->SetActive(false);
    }
}

}  // namespace rm
