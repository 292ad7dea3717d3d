/*
 * Re-aims the object's navigation agent at the target's current position on every update, so a
 * moving target is followed; without either object nothing happens.
 */
#include "game/objectives/nav_follower.h"

#include "platform/media/nav_mesh_agent.h"
#include "platform/scene/scene_object.h"

namespace rm {

void finding::Start() { agent = gameObject().ref(); }

void finding::Update() {
    const SceneObject* walker = agent.get();
    const SceneObject* goal = target.get();
    if (!walker || !goal) return;
    if (NavMeshAgent* a = walker->GetComponent<NavMeshAgent>()) a->SetDestination(goal->transform().position());
}

}  // namespace rm
