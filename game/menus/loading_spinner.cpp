/*
 * Starts one endless tween; a loop is three whole turns, so its restart shows no jump.
 */
#include "game/menus/loading_spinner.h"

#include "platform/engine/engine.h"

namespace rm {

void loadingrota::Start() {
    engine().tweens().RotateTo(gameObject(), {{"z", kTarget}, {"speed", kSpeed}, {"easetype", "linear"},
                                              {"looptype", "loop"}});
}

}  // namespace rm
