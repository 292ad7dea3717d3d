#include "game/objectives/fail_zones.h"

#include "game/objectives/objective_steps.h"
#include "game/state/game_manager.h"

namespace rm {
namespace {

// A run ends in one game over: once the dialog is asked for, or the run is
// over already, a fail zone does nothing.
bool StillToFail(const GameManager& g) { return g.popcheck == 0 && !g.gameover; }

}  // namespace

void gameover::Fall() {
    GameManager& g = GameManager::Instance();
    if (!StillToFail(g)) return;
    g.falling = true;
    if (objective_steps::RunOpen(g)) objective_steps::AskGameOver(*this);
}

void gameover::OnCollisionEnter(const Contact& c) {
    if (objective_steps::Tagged(c, "Hadler")) Fall();
}

void gameover::OnTriggerEnter(const Contact& c) {
    if (objective_steps::Tagged(c, "road")) Fall();
}

void gameoverTrigger::OnCollisionEnter(const Contact& c) {
    if (!objective_steps::Tagged(c, "TrafficCar")) return;
    const GameManager& g = GameManager::Instance();
    if (StillToFail(g) && objective_steps::RunOpen(g)) objective_steps::AskGameOver(*this);
}

}  // namespace rm
