/*
 * Ties each ambient behaviour class to the string it is looked up by.
 */
#include "game/ambient/every_frame_movers.h"
#include "game/ambient/level_sky.h"
#include "game/ambient/lid_drop.h"
#include "game/ambient/start_cut.h"
#include "game/ambient/start_spins.h"
#include "game/ambient/swing_loops.h"
#include "game/ambient/timed_turn.h"
#include "game/register.h"

namespace rm {

void RegisterAmbientTypes(TypeRegistry& r) {
    // The string is a key separate from the C++ name: renaming the class alone leaves lookups
    // working, while changing the string breaks whatever still asks for the old one.
    r.Register<loopro>("loopro");
    r.Register<looproat>("looproat");
    r.Register<looproat1>("looproat1");
    r.Register<jack>("jack");
    r.Register<jack1>("jack1");
    r.Register<LoopRotate>("LoopRotate");
    r.Register<LoopRotateKuv>("LoopRotateKuv");
    r.Register<MOVETRYE>("MOVETRYE");
    r.Register<cartrye>("cartrye");
    r.Register<Rotation>("Rotation");
    r.Register<moveTOO>("moveTOO");
    // These four share one Update and differ only in their bound rows, so each needs its own
    // entry.
    r.Register<CYCLEMOVE>("CYCLEMOVE");
    r.Register<carmove2>("carmove2");
    r.Register<carsmove1>("carsmove1");
    r.Register<move>("move");
    r.Register<animation_drop_garbage>("animation_drop_garbage");
    r.Register<LevelSky>("LevelSky");
    r.Register<StartCut>("StartCut");
}

}  // namespace rm
