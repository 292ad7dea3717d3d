#include "game/ambient/start_spins.h"

#include "game/ambient/tween_request.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {

struct StartSpin {
    int axis;             // 0 x, 1 y, 2 z
    float target;         // degrees, not shortened: 1080 is three turns
    float degreesPerSecond;
    const char* loop;
    bool local;
    float preTurnZ;       // degrees about its own z before asking
};

namespace {

constexpr StartSpin kLoopRotate{1, 1080, 200, "loop", true, 0};
constexpr StartSpin kLoopRotateKuv{0, 1080, 100, "loop", true, 0};
constexpr StartSpin kMOVETRYE{0, -1080, 35, "loop", false, 0};
constexpr StartSpin kCartrye{0, -1080, 300, "loop", false, 0};
constexpr StartSpin kRotation{2, -15000, 20, "none", false, 5};

}  // namespace

void StartSpinner::Start() {
    if (spin_.preTurnZ != 0) transform().Rotate(Vec3(0, 0, spin_.preTurnZ));
    engine().tweens().RotateTo(gameObject(), {{AxisName(spin_.axis), spin_.target},
                                              {"speed", spin_.degreesPerSecond},
                                              {"easetype", "linear"},
                                              {"looptype", spin_.loop},
                                              {"islocal", spin_.local}});
}

LoopRotate::LoopRotate() : StartSpinner(kLoopRotate) {}
LoopRotateKuv::LoopRotateKuv() : StartSpinner(kLoopRotateKuv) {}
MOVETRYE::MOVETRYE() : StartSpinner(kMOVETRYE) {}
cartrye::cartrye() : StartSpinner(kCartrye) {}
Rotation::Rotation() : StartSpinner(kRotation) {}

}  // namespace rm
