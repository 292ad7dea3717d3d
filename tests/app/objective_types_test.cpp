// The objective behaviours, as --list-types shows them to scene authors and
// script writers: each with its fields and operations by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/listed_types.h"

namespace rm {
namespace {

// Takes one --list-types listing and holds it against a table of types and names. Each type is
// first looked up and checked to be of kind "behaviour", then its names are searched for in its
// JSON line. Failures do not stop the loop, so one run reports the gaps of the whole table.
TEST(ObjectiveTypes, ListedWithTheirFieldsAndOperations) {
    struct Case {
        const char* type;
        // Fields and operations share this list because the check looks for the quoted name
        // anywhere in the type's line, not under "fields" or "operations".
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"checkDistance",
         {"bar", "filling", "player", "race", "brake", "left", "right", "camer", "person", "camer2", "person1",
          "camer4", "point", "person2", "camers", "points", "pointsss", "parkingmt", "arrowmt", "zDist", "y_euler",
          "wait", "wait1", "wait2", "complete", "wait3", "wait31", "wait4", "wait5", "wait51", "wait6", "wait7",
          "wait711", "wait8", "wait81", "wait811", "wait812", "showChart"}},
        {"enemyhealth",
         {"barfilling", "player", "winpoint", "carspeed", "ok", "ok1", "ok2", "ok3", "ok4", "check", "check1", "check2",
          "check3", "check4", "fire", "cars", "wait", "wait1", "wait2", "wait3", "wait4"}},
        {"PlayerHealth", {"bar", "aicar", "carspeed"}},
        {"RammingDriver", {"target", "throttle", "fullSteerAngle", "backOff"}},
        {"damager",
         {"bar", "man", "fire", "bar1", "line", "line1", "line2", "barprogress", "fir", "jump", "controls",
          "hidecontrols", "wait", "wait1"}},
        {"attack", {"Target", "speed", "check", "wait"}},
        {"force", {"wait"}},
        {"rings_collect", {"arrows", "sound", "once", "pass", "coins", "levelClear"}},
        {"timerincrease", {"a", "i", "sound", "wait"}},
        {"collider_to_create_finish_line", {"second", "rank", "fx1"}},
        {"characterCollider", {}},
        {"gameover", {}},
        {"gameoverTrigger", {}},
        {"Bridg", {"waring", "timer", "BrigdePart", "DestroyBridge", "wait"}},
        {"newhadel", {}},
        {"collisionmove", {}},
        {"moveup", {"camer", "win", "arrow", "car", "stop2", "Down", "stop3"}},
    };
    const auto types = test::ListedTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const nlohmann::json* type = test::ListedBehaviour(types, c.type);
        // The lookup has already recorded the failure when it gives null, so the loop only has to
        // avoid the dereference and go on.
        if (!type) continue;
        // The quotes are part of the search: for damager, "bar1" or "barprogress" does not satisfy
        // "bar".
        test::ExpectListed(*type, c.names);
    }
}

}  // namespace
}  // namespace rm
