// The riding behaviours, as --list-types shows them to scene authors and
// script writers: each with its fields and operations by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/listed_types.h"

namespace rm {
namespace {

// Fields and operations are looked up apart, so a name listed under the wrong heading fails:
// "press" has to be an operation of Controller_bike_kuv, and "pressing" one of its fields.
TEST(RidingTypes, ListedWithTheirFieldsAndOperations) {
    // These rows are a lower bound, so a type may gain fields or operations without a change here,
    // while renaming or dropping one that is named fails. An empty list checks nothing on its
    // side: slow_motion may list fields unnoticed, but must offer RESUME_TIME. Each failure
    // carries the type's name through the trace that ExpectEachListed sets, which matters because
    // names such as "speed" and "index" recur across rows.
    test::ExpectEachListed({
        {"Controller_bike_kuv", {"PLAYER", "shift", "input", "sensitivity", "pressing"}, {"press", "release"}},
        {"CapsuleManController1",
         {"move1", "left1", "right1", "speed", "speed1"},
         {"movedown", "moveup", "leftdown", "leftup", "rightdown", "rightup", "DialogTimer"}},
        {"bicycle_p_control", {"pedal"}, {}},
        {"LoopRotate_X", {"speed"}, {"rotate_round"}},
        {"pedal_straight", {"i"}, {}},
        {"AIpts",
         {"turnPoints_offset", "time_to_recover_MIN", "time_to_recover_MAX", "distanceFindFromPoint", "AI_points_give"},
         {}},
        {"bikeAI1",
         {"index", "turnPoints_offset", "time_to_recover_MIN", "time_to_recover_MAX", "distanceFindFromPoint",
          "flag_vold", "distance", "count", "check_direction", "vold", "vnew"},
         {"getIndex", "dont_change_my_rot", "straight", "straight2", "straight3", "init_values"}},
        {"bikeAIv2",
         {"index", "distanceFindFromPoint", "distance", "count", "check_direction", "vold", "vnew"},
         {"straight", "straight2", "straight3", "init_values"}},
        {"slow_motion", {}, {"RESUME_TIME"}},
        {"jet_ski_stunt_1", {"jetski", "b_coll_on", "b_coll_on2"}, {"ROTX", "RESUME_TIME", "cam_fo0"}},
        {"cameractive", {"cam", "check"}, {"camer"}},
        {"camermovementt", {"target", "speed"}, {}},
        {"RiderFigure", {"pose", "jacket", "helmet", "trousers", "skin"}, {}},
        {"MotorbikeController", {"turnRadiusSlow", "turnRadiusFast", "topSpeed", "enginePower"}, {}},
    });
}

}  // namespace
}  // namespace rm
