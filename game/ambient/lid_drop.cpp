/*
 * Poses both lids closed, then turns the first open; that turn's completion calls drop2 by name,
 * which opens the second.
 */
#include "game/ambient/lid_drop.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {

struct animation_drop_garbage::Lid {
    const char* object;
    float closedX;  // local x when the bin starts, degrees
    float openX;
    float seconds;
    const char* then;  // operation on the bin once open; "" for none
};

namespace {

constexpr animation_drop_garbage::Lid kFirstLid{"dhakan1", -90, -103, 5, "drop2"};
constexpr animation_drop_garbage::Lid kSecondLid{"dhakan2", 90, -161, 6, ""};
constexpr float kLidDelay = 0.1f;

}  // namespace

void animation_drop_garbage::Start() {
    // Both are posed before any turn starts, because the second must stay shut through the first's
    // 0.1 s delay and 5 s turn.
    for (const Lid* lid : {&kFirstLid, &kSecondLid})
        if (SceneObject* o = Find(lid->object)) o->transform().SetLocalEulerAngles(Vec3(lid->closedX, 0, 0));
    init_drop();
}

void animation_drop_garbage::init_drop() { Open(kFirstLid); }

void animation_drop_garbage::drop2() { Open(kSecondLid); }

void animation_drop_garbage::Open(const Lid& lid) {
    SceneObject* o = Find(lid.object);
    // Without dhakan1 no tween starts, so no completion calls drop2 and the second lid stays
    // closed.
    if (!o) return;
    // The tween turns the lid, but its completion goes to the bin, where Describe registers the
    // operation name.
    engine().tweens().RotateTo(*o, {{"x", lid.openX},
                                    {"time", lid.seconds},
                                    {"delay", kLidDelay},
                                    {"easetype", "linear"},
                                    {"looptype", "none"},
                                    {"islocal", true},
                                    {"oncomplete", lid.then},
                                    {"oncompletetarget", this}});
}

}  // namespace rm
