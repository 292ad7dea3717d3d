// The controller's watch over a running level, each frame: a win that waited
// out a pause is shown, and a clock at 0:00 turns into time over.
#include "game/levelrun/game_controller.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/scene/scene.h"

namespace rm {

void GameController::Update() {
    engine().screen().landscapeLeft = true;
    GameManager& g = GameManager::Instance();
    const Scene& scene = gameObject().scene();
    KeepPauseButton();
    // Nothing of the run's end can come while the brief waits for GO! or the menu loads.
    if (briefUp_ || leaving_) return;

    if (!g.pause && g.gamewin && g.check1 == 2) {
        if (GameController* c = FindGamePlayController(scene)) c->ShowLevelCompleteDialog();
    }
    if (g.f_Munites != 0 || g.f_Seconds != 0 || !g.b_IsTimeEnable) return;

    // The clock reads 0:00 and its hundredths run out the last second; this
    // repeats every frame until the clock stops itself.
    // A win waiting to be shown is the run's outcome, not time over.
    if (!g.pause && !(g.gamewin && g.check1 == 2)) {
        if (GameController* c = FindGamePlayController(scene)) c->ShowTimeOver();
    }
    if (g.gamewin || g.pause || g.gameover) {
        if (g.check1 == 2) {
            if (GameController* c = FindGamePlayController(scene)) c->ShowLevelCompleteDialog();
        } else if (!g.pause) {
            g.check1 = 1;
            if (GameController* c = FindGamePlayController(scene)) c->ShowTimeOver();
        }
        return;
    }
    g.time = true;
    // Time over is on screen first: a finish zone reached in the clock's last
    // second must not win the level behind it.
    g.check1 = 1;
    if (SceneObject* b = Find("PauseBtn")) {
        if (auto* button = b->GetComponent<Button>()) button->SetEnabled(false);
    }
    ShowTimeOver();
}

}  // namespace rm
