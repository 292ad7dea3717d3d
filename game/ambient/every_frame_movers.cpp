/*
 * Each frame picks one row for the current level and asks the tweener for that row's local z move.
 */
#include "game/ambient/every_frame_movers.h"

#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {

void EveryFrameMover::Update() {
    const FrameMove* row = nullptr;
    for (const FrameMove& r : rows_) {
        // The first match wins, so a level 0 row placed ahead of a numbered one would hide it.
        if (r.level == 0 || r.level == GameManager::Instance().i_CurrentLevel) {
            row = &r;
            break;
        }
    }
    if (!row) return;
    SceneObject* obj = Find(row->object);
    if (!obj) return;
    engine().tweens().MoveTo(*obj, {{"z", row->z},
                                    {"time", row->seconds},
                                    {"easetype", "linear"},
                                    {"looptype", row->loop},
                                    {"islocal", true}});
}

}  // namespace rm
