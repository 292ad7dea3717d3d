#include "game/levelrun/focus_pause.h"

#include "game/levelrun/game_controller.h"
#include "game/levelrun/scene_steps.h"
#include "game/state/game_manager.h"
#include "platform/hud/button.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace rm {

bool PauseForLostFocus(Scene& scene) {
    GameController* c = FindGamePlayController(scene);
    if (!c || !c->PauseAllowed()) return false;
    SceneObject* o = scene.Find("PauseBtn");
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b) return false;
    // A step earlier in the frame may have taken the button away for a moment;
    // the run may be paused all the same.
    steps::ShowPauseButton(o, true);
    // The player's own touch on it, down and up: every step the button takes goes the same way.
    if (!b->pressed()) b->Press();
    b->Release();
    return GameManager::Instance().pause;
}

}  // namespace rm
