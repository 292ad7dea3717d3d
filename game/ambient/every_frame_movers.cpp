#include "game/ambient/every_frame_movers.h"

#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

constexpr FrameMove kCycleMove[] = {{0, "Model_Truck", 208, 90, "loop"}};
constexpr FrameMove kCarMove2[] = {{0, "Car_7", 210, 25, "loop"}};
constexpr FrameMove kCarsMove1[] = {{0, "Car_6", 460.5f, 15, "loop"}};
constexpr FrameMove kArrowBob[] = {
    {1, "arrow1", -180, 1, "pingPong"},
    {2, "arrow2", 99, 1, "pingPong"},
    {3, "arrow3", -415, 1, "pingPong"},
};

}  // namespace

void EveryFrameMover::Update() {
    const FrameMove* row = nullptr;
    for (const FrameMove& r : rows_) {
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

CYCLEMOVE::CYCLEMOVE() : EveryFrameMover(kCycleMove) {}
carmove2::carmove2() : EveryFrameMover(kCarMove2) {}
carsmove1::carsmove1() : EveryFrameMover(kCarsMove1) {}
move::move() : EveryFrameMover(kArrowBob) {}

}  // namespace rm
