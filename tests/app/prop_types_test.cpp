// The props that move by themselves, as --list-types shows them: every one
// with exactly its fields and operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/listed_types.h"

namespace rm {
namespace {

// Stricter than a check that some names are present: a field or operation added to, removed from
// or moved within one of these types fails here until its row is changed too.
TEST(PropTypes, ListedWithTheirFieldsAndOperations) {
    using List = std::vector<std::string>;
    struct Case {
        const char* type;
        List fields, ops;
    };
    // Stands for a list that must be empty. ListedNames also gives an empty list when the type has
    // no such key, so leaving out "operations" and listing none both match.
    const List none;
    // Names stand in the order the listing prints them, fields first and operations second.
    const Case cases[] = {
        {"RotateScript", none, none},
        {"StopRotation", none, none},
        {"TyreRotation", none, none},
        {"Rotator", {"dir", "speed", "target"}, none},
        {"Parallax", {"speed", "start", "offset"}, none},
        {"repeattex", {"scrollSpeed", "offset", "rend"}, none},
        {"randomize_color", {"array"}, none},
        {"randomize_color_everysec", {"array", "size"}, {"change"}},
        {"randomize_by_num", {"array", "no", "size", "mats"}, {"change"}},
        {"finding", {"target", "agent"}, none},
        {"Testscript", {"anim"}, {"animation"}},
        {"mesher", {"XXX"}, {"MESH_FOR_ALL", "FindTransform", "checker"}},
        {"SortMyWayKuv",
         {"NameOfParent", "fromThis", "min_ACCII", "max_ACCII", "total_length", "array1", "array2", "array3", "array4",
          "gameOBJS"},
         {"sorter_alpha", "sorter_alpha_next2"}},
        {"loopro", none, {"startMoving", "moveDown"}},
        {"looproat", none, {"startMoving", "moveDown"}},
        {"looproat1", none, {"startMoving", "moveDown"}},
        {"jack", none, {"startMoving", "moveDown"}},
        {"jack1", none, {"startMoving", "moveDown"}},
        {"LoopRotate", none, none},
        {"LoopRotateKuv", none, none},
        {"MOVETRYE", none, none},
        {"cartrye", none, none},
        {"Rotation", none, none},
        {"moveTOO", {"axis", "value", "timeOrSpeed", "ThatValueTime", "delay"}, none},
        {"CYCLEMOVE", none, none},
        {"carmove2", none, none},
        {"carsmove1", none, none},
        {"move", none, none},
        {"animation_drop_garbage", none, {"init_drop", "drop2"}},
    };
    // Fetched once for all rows, and kept alive because the pointers below point into it.
    const auto types = test::ListedTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const nlohmann::json* type = test::ListedBehaviour(types, c.type);
        // A type that is not listed has already failed inside ListedBehaviour, and the next rows
        // still get their turn.
        if (!type) continue;
        // Vectors are equal only with the same length and order: Rotator must give dir, speed,
        // target, and neither speed, dir, target nor a fourth name would pass.
        EXPECT_EQ(test::ListedNames(*type, "fields"), c.fields);
        EXPECT_EQ(test::ListedNames(*type, "operations"), c.ops);
    }
}

}  // namespace
}  // namespace rm
