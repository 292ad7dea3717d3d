// The menu behaviours, as --list-types shows them to scene authors and script
// writers: each with its fields and its operations by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/listed_types.h"

namespace rm {
namespace {

bool Lists(const nlohmann::json& type, const char* key, const std::string& name) {
    for (const auto& e : type.at(key)) {
        const std::string listed = e.is_string() ? e.get<std::string>() : e.value("name", "");
        if (listed == name) return true;
    }
    return false;
}

TEST(MenuTypes, ListedWithTheirFieldsAndOperations) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
        std::vector<std::string> ops;
    };
    const Case cases[] = {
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
    };
    const auto types = test::ListedTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto it = types.find(c.type);
        ASSERT_NE(it, types.end());
        EXPECT_EQ(it->second.value("kind", ""), "behaviour");
        for (const std::string& f : c.fields) EXPECT_TRUE(Lists(it->second, "fields", f)) << f;
        for (const std::string& op : c.ops) EXPECT_TRUE(Lists(it->second, "operations", op)) << op;
    }
}

}  // namespace
}  // namespace rm
