/*
 * Ends a mission when the character enters its zone. The table of zones decides, by level and zone
 * name, whether an animation or the level-complete dialog follows.
 */
#include "game/objectives/mission_zones.h"

#include "game/levelrun/game_controller.h"
#include "game/objectives/objective_steps.h"
#include "game/objectives/objective_tables.h"
#include "game/state/game_manager.h"

namespace rm {
namespace {

namespace tables = objective_tables;

}  // namespace

void characterCollider::OnTriggerEnter(const Contact& c) {
    GameManager& g = GameManager::Instance();
    // Cleared on every trigger contact, before the tag is checked.
    g.b_IsDialogOpened = false;
    const SceneObject* zone = objective_steps::Tagged(c, "MissionCollider");
    if (!zone) return;
    for (const tables::MissionZone& z : tables::kMissionZones) {
        if (z.level != g.i_CurrentLevel || zone->name() != z.name) continue;
        if (GameController* gc = FindGamePlayController(gameObject().scene())) {
            if (z.step == tables::ZoneStep::ShowAnimation) gc->ShowAnimation();
            else gc->ShowLevelCompleteDialog();
        }
        // The level's group is hidden even when no controller was found, and the first matching
        // zone ends the search.
        if (ObjectRef* group = g.LevelGroupOrNull(z.level)) steps::SetActive(*group, false);
        return;
    }
}

}  // namespace rm
