/*
 * Registers GameManager as a record and the three progress behaviours as ordinary types, each
 * under its class name.
 */
#include "game/register.h"
#include "game/state/game_manager.h"
#include "game/state/progress_behaviours.h"

namespace rm {

void RegisterStateTypes(TypeRegistry& r) {
    r.RegisterRecord<GameManager>("GameManager");
    r.Register<LockInApps>("LockInApps");
    r.Register<prefs1>("prefs1");
    r.Register<LevelLoader>("LevelLoader");
}

}  // namespace rm
