#include "game/ambient/lid_drop.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

struct Lid {
    const char* object;
    float closedX;  // local x when the bin starts, degrees
    float openX;
    float seconds;
    const char* then;  // operation on the bin once open, or null
};
constexpr Lid kFirstLid{"dhakan1", -90, -103, 5, "drop2"};
constexpr Lid kSecondLid{"dhakan2", 90, -161, 6, nullptr};
constexpr float kLidDelay = 0.1f;

}  // namespace

void animation_drop_garbage::Start() {
    for (const Lid* lid : {&kFirstLid, &kSecondLid})
        if (SceneObject* o = Find(lid->object)) o->transform().SetLocalEulerAngles(Vec3(lid->closedX, 0, 0));
    init_drop();
}

void animation_drop_garbage::init_drop() {
    if (SceneObject* o = Find(kFirstLid.object))
        engine().tweens().RotateTo(*o, {{"x", kFirstLid.openX},
                                        {"time", kFirstLid.seconds},
                                        {"delay", kLidDelay},
                                        {"easetype", "linear"},
                                        {"looptype", "none"},
                                        {"islocal", true},
                                        {"oncomplete", kFirstLid.then},
                                        {"oncompletetarget", gameObject().ref()}});
}

void animation_drop_garbage::drop2() {
    if (SceneObject* o = Find(kSecondLid.object))
        engine().tweens().RotateTo(*o, {{"x", kSecondLid.openX},
                                        {"time", kSecondLid.seconds},
                                        {"delay", kLidDelay},
                                        {"easetype", "linear"},
                                        {"looptype", "none"},
                                        {"islocal", true}});
}

}  // namespace rm
