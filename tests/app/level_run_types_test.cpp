// The level-run behaviours, as --list-types shows them to scene authors and
// script writers: every one with its operations by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/listed_types.h"

namespace rm {
namespace {

// Runs the program once with --list-types and checks the JSON line of each type in the table for
// its names. The lookup by type comes first, then the search for the operations in that line, and
// last a search for a few fields of GameController. A missing type ends the test at once, while a
// missing name is reported and the search goes on.
TEST(LevelRunTypes, ListedWithTheirOperations) {
    struct Case {
        const char* type;
        std::vector<std::string> ops;
    };
    const Case cases[] = {
        {"GameController",
         {"okbtn", "checking", "carControl", "false1", "timer", "camer", "camer11", "waitg", "camercc", "FreeLevelUp",
          "EnableTimeScale", "times1", "DisableTimeScale", "times11", "hideControls", "hideWheel", "tweenDelay",
          "camController", "controlSetting", "wait", "ShowLevelCompleteDialog", "ShowTimeOver", "ShowGameOverDialog",
          "ShowLevelOverDialog", "ShowBeatenDialog", "ads", "ads1", "waiting", "PauseBtnUp", "ResumeBtnUp", "NextLevelBtnUp",
          "NextBtnActive", "ReplayBtnUp", "MenuBtnUp", "waitforload", "rateus", "ShowAnimation", "DialogTimer",
          "Second_Animation", "ShowNewLevelInstructions"}},
        {"GameWin", {"hide", "wait", "wait2", "waiting", "per", "fadeOut", "fadeIn", "fadeOut1", "fadeIn1"}},
        {"tagScrript", {"hidetags"}},
        {"ArrowHandler", {}},
        {"ArrowLookAt", {}},
        {"TimeHandler", {}},
        {"Timer", {}},
    };
    const auto types = test::ListedTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto it = types.find(c.type);
        ASSERT_NE(it, types.end());
        // The search covers the whole line with the quotes included, so "times11" cannot stand in
        // for "times1". An empty list checks only that the type is there.
        test::ExpectListed(it->second, c.ops);
    }
    const std::string controller = types.at("GameController").dump();
    for (const char* field : {"position", "Playerz", "planecontrol", "policeAnimation", "adscheck", "andHandBrake"})
        EXPECT_NE(controller.find(std::string("\"") + field + "\""), std::string::npos) << field;
}

}  // namespace
}  // namespace rm
