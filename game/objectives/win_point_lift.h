#pragma once
// The win-point lift: at the start of a level the win point rises into place
// under its camera, and when it arrives the level's parked cars are released
// to physics and the pause button comes back. Defeating the level's enemies
// lowers it again under the camera, once: the lift is asked down again by
// every later hit or zone, and its shot, which hides the ride for as long as
// the lift moves, must not play over and over.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class moveup : public Behaviour {
public:
    ObjectRef camer;           // shows the win point while it moves
    ObjectRef win;             // raised and lowered
    ObjectRef arrow;           // level 1's arrow to the win point
    std::vector<ObjectRef> car;  // held kinematic until the raise completes
    bool lowered = false;        // it has been asked down in this run

    void Start() override;
    void stop2();
    void Down();
    void stop3();

    static void Describe(TypeInfo<moveup>& t) {
        t.field("camer", &moveup::camer)
            .field("win", &moveup::win)
            .field("arrow", &moveup::arrow)
            .field("car", &moveup::car)
            .field("lowered", &moveup::lowered)
            .op("stop2", &moveup::stop2)
            .op("Down", &moveup::Down)
            .op("stop3", &moveup::stop3);
    }

private:
    void MoveWin(float y, const char* onComplete);
};

}  // namespace rm
