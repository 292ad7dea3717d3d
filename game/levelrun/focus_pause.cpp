#include "game/levelrun/focus_pause.h"

#include "game/levelrun/game_controller.h"
#include "game/state/game_manager.h"
#include "platform/hud/button.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace rm {

bool PauseForLostFocus(Scene& scene) {
    const GameManager& g = GameManager::Instance();
    if (!FindGamePlayController(scene) || g.pause || g.gamewin || g.gameover || g.time) return false;
    SceneObject* o = scene.Find("PauseBtn");
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b || !b->interactable()) return false;
    // The player's own touch on it, down and up: every step the button takes goes the same way.
    if (!b->pressed()) b->Press();
    b->Release();
    return g.pause;
}

}  // namespace rm
