#include "game/objectives/bridge_collapse.h"

#include "game/objectives/objective_steps.h"
#include "platform/physics/collider.h"

namespace rm {
namespace {

constexpr float kPartInterval = 0.35f;

}  // namespace

void Bridg::Start() {
    for (Transform* child : transform().children()) BrigdePart.push_back(&child->gameObject());
}

void Bridg::OnTriggerEnter(const Contact& c) {
    if (objective_steps::Tagged(c, "myCar")) StartRoutine(DestroyBridge());
}

void Bridg::wait() { steps::SetActive(waring, false); }

Routine Bridg::DestroyBridge() {
    timer = kPartInterval;
    // The last part is never taken off the list: it is let go again and
    // again for as long as the bridge stands.
    while (!BrigdePart.empty()) {
        steps::SetKinematic(BrigdePart.front().get(), false);
        co_await Wait(timer);
        if (BrigdePart.empty()) co_return;
        if (SceneObject* first = BrigdePart.front().get()) {
            if (auto* box = first->GetComponent<BoxCollider>()) box->SetTrigger(true);
        }
        if (BrigdePart.size() >= 2) BrigdePart.erase(BrigdePart.begin());
    }
}

}  // namespace rm
