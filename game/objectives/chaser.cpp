/*
 * Each physics step carries the object along its own forward axis and then turns it to face the
 * target. Contact with a "myCar" object freezes that vehicle, sets check so that the walking
 * stops, and schedules wait, which asks for the game over.
 */
#include "game/objectives/chaser.h"

#include "game/objectives/objective_steps.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/media/audio_source.h"

namespace rm {
namespace {

constexpr float kChaseSpeed = 3.0f;
constexpr float kSeizeToDialog = 1.0f;

}  // namespace

void attack::Start() {
    check = false;
    speed = kChaseSpeed;
}

void attack::FixedUpdate() {
    if (check) return;
    // The step uses the heading from the previous LookAt, so the path trails a moving target; with
    // a 0.02 s step it covers 0.06 units.
    transform().Translate(transform().forward() * (speed * engine().clock().fixedStep()));
    if (const SceneObject* t = Target.get()) transform().LookAt(t->transform().position());
}

void attack::OnCollisionEnter(const Contact& c) {
    SceneObject* vehicle = objective_steps::Tagged(c, "myCar");
    if (!vehicle) return;
    if (auto* rb = vehicle->GetComponentInParent<RigidBody>()) rb->SetKinematic(true);
    check = true;
    if (auto* anim = gameObject().GetComponent<Animation>()) anim->Play("Attack");
    speed = 0;
    Invoke("wait", kSeizeToDialog);
}

void attack::wait() {
    GameManager& g = GameManager::Instance();
    // One seizure asks for one dialog, whatever asked before it.
    if (!objective_steps::RunOpen(g) || g.popcheck == 1) return;
    g.falling = true;
    objective_steps::AskGameOver(*this);
}

}  // namespace rm
