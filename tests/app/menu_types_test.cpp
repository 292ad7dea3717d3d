// The menu behaviours, as --list-types shows them to scene authors and script
// writers: each with its fields and its operations by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/listed_types.h"

namespace rm {
namespace {

// ExpectEachListed runs the program once and looks up each row in that one listing. A type that is
// missing records a failure and is passed over, so the rows after it are still checked.
TEST(MenuTypes, ListedWithTheirFieldsAndOperations) {
    // A row is the type, its fields, then its operations. Names must equal a whole listed entry,
    // so an operation with an argument carries its parameter type, as in select(int). Further
    // names in the listing do not fail the test; the two empty lists of MenuCamera ask only that
    // it is listed as a behaviour.
    test::ExpectEachListed({
        {"MainMenu",
         {"menuPanel", "PolicyPanel", "truck_num", "check"},
         {"CustumDisplayBanner", "wait", "PlayBtnUp", "RateBtnUp", "FunBtnUp", "backBUtton", "car1", "car2", "car3",
          "car4", "Exit", "rightArrow", "leftArrow", "quit_Yes", "quit_No", "policy", "accept", "visitweb"}},
        {"MainMenu1", {"Loading", "sceneName"}, {"LoadLevel", "Exit"}},
        {"MenuCamera", {}, {}},
        {"MenuCameraDrift", {"target", "lookOffset", "swing", "period"}, {}},
        {"LevelPageDots", {"selection", "dots", "litScale", "lit", "unlit"}, {}},
        {"levelselection",
         {"leve1", "level2", "level7", "level12", "next", "back", "play1", "i", "a", "level", "locked", "loading", "bg",
          "filling", "isok"},
         {"backlevl", "Play", "select(int)", "wait", "next1", "stop", "stop1", "stop2", "back1"}},
        {"SelectionScene",
         {"pNum", "locked", "loading", "back", "next", "play", "backlev", "check1", "check2"},
         {"nextB", "finalss", "finalsss", "finals", "backb", "final", "LoadNextlevel", "backlevel", "arrowmethod"}},
        {"textfield", {"name", "okbutton", "text1"}, {"Play", "wait", "menu"}},
        {"Ranking_list", {}, {}},
        {"BOARD", {"RANKS_", "NAMES_"}, {"SetData"}},
        {"loadingrota", {}, {}},
        {"ColorPicker", {"Colors"}, {"SetColor(int)"}},
        {"ColorLoader", {"Colors", "mat", "CarID"}, {}},
    });
}

}  // namespace
}  // namespace rm
