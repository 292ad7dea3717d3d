/*
 * Enters the level-run behaviours in the type registry, each under a string spelled like its
 * class; the string is separate from the class, so renaming one does not rename the other.
 */
#include "game/levelrun/cut_scene_hold.h"
#include "game/levelrun/cut_scene_zone.h"
#include "game/levelrun/game_controller.h"
#include "game/levelrun/game_win.h"
#include "game/levelrun/level_brief.h"
#include "game/levelrun/run_records.h"
#include "game/levelrun/vehicle_choice.h"
#include "game/register.h"

namespace rm {

void RegisterLevelRunTypes(TypeRegistry& r) {
    r.Register<GameController>("GameController");
    r.Register<GameWin>("GameWin");
    r.Register<VehicleChoice>("VehicleChoice");
    r.Register<LevelBrief>("LevelBrief");
    r.Register<CutSceneZone>("CutSceneZone");
    r.Register<CutSceneHold>("CutSceneHold");
    r.Register<RunRecords>("RunRecords");
}

}  // namespace rm
