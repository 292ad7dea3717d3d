#include "game/levelrun/cut_scene_zone.h"

#include "game/levelrun/game_controller.h"
#include "game/levelrun/scene_steps.h"
#include "game/objectives/objective_steps.h"
#include "game/state/game_manager.h"

namespace rm {

bool CutSceneZone::Open() const {
    const GameManager& g = GameManager::Instance();
    // A run already won, lost or paused plays no cut-scene, and a zone
    // waiting for a later sub-stage stays shut until the stage changes.
    if (used || g.gamewin || g.gameover || g.time || g.pause) return false;
    return count == 0 || g.count == count;
}

void CutSceneZone::Update() {
    SceneObject* mark = glow.get();
    const bool open = Open();
    if (mark && mark->activeSelf() != open) mark->SetActive(open);
}

void CutSceneZone::OnTriggerEnter(const Contact& c) {
    if (!Open()) return;
    SceneObject* vehicle = objective_steps::Tagged(c, "myCar");
    if (!vehicle) return;
    GameManager& g = GameManager::Instance();
    GameController* controller = FindGamePlayController(gameObject().scene());
    if (!controller) return;
    used = true;
    steps::SetKinematic(vehicle, true);
    if (stage > 0) g.a = stage;
    controller->ShowAnimation();
}

}  // namespace rm
