#pragma once
// The parking target of a level: a goal spot the player must reach and stop
// on. Each frame it measures how far the vehicle is and how far its heading
// differs; on the spot it wins, and in the levels that end there it turns the
// markers green, freezes the vehicle and hands over to the win sequence. Its
// operations close the level's cut-scenes: they complete the level or move the
// mission on to its next stage.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class checkDistance : public Behaviour {
public:
    ObjectRef bar;      // while it is not switched on by its own flag, the bar is not read
    ObjectRef filling;  // its clipped sprite's clip width is the bar's fill
    ObjectRef player;   // the vehicle, with a rigid body and the win sequence
    ObjectRef race, brake, left, right;
    ObjectRef camer, person;
    ObjectRef camer2, person1;
    ObjectRef camer4;
    ObjectRef point;    // the goal point wait51 removes
    ObjectRef person2;
    std::vector<ObjectRef> camers;
    std::vector<ObjectRef> points;
    std::vector<ObjectRef> pointsss;   // guidance points of the next stages
    std::vector<ObjectRef> parkingmt;  // [0]: carries the parking marker's material
    std::vector<ObjectRef> arrowmt;    // [0]: carries the spot arrow's material

    float zDist = 0;    // distance to the vehicle this frame
    float y_euler = 0;  // heading difference this frame, in (-180, 180]

    void Start() override;
    void Update() override;

    // Called by the level's cut-scenes.
    void wait();
    void wait1();
    void wait2();
    void complete();
    void wait3();
    void wait31();
    void wait4();
    void wait5();
    void wait51();
    void wait6();
    void wait7();
    void wait711();
    void wait8();
    void wait81();
    void wait811();
    void wait812();
    void showChart() {}

    static void Describe(TypeInfo<checkDistance>& t);

private:
    void PlainCompletion();
    void StageChange(ObjectRef& group, SceneObject* removed, int stage, SceneObject* guide, bool buttonFirst);
    void Complete(bool green);
    void SetMarkers(const Color& c);
    // Clears the win, but only one this spot set and no other goal has claimed.
    void LetGo();
    bool ClaimedElsewhere() const;

    bool ownsWin_ = false;
};

// The difference of two headings in degrees, wrapped into (-180, 180].
float HeadingDifference(float yaw, float reference);

}  // namespace rm
