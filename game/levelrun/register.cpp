#include "game/levelrun/game_controller.h"
#include "game/levelrun/game_win.h"
#include "game/register.h"

namespace rm {

void RegisterLevelRunTypes(TypeRegistry& r) {
    r.Register<GameController>("GameController");
    r.Register<GameWin>("GameWin");
}

}  // namespace rm
