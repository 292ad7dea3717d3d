// The options panel in the shipped main menu: its rows set the player's
// options by touch (a tap, a drag along a slider) and by the row operations
// the keys send; RESET PROGRESS behind its question locks the levels again
// and drops records while the player's choices stay.
#include <gtest/gtest.h>

#include <string>

#include "game/menus/options_panel.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_input.h"
#include "platform/hud/hud_space.h"
#include "platform/hud/hud_text.h"
#include "platform/hud/reach.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

constexpr const char* kFrame = "Canvas/Options/Panel/Frame/";

struct MenuOptions : ::testing::Test {
    TestWorld w;
    HudInput hud;

    void SetUp() override {
        w.useScenes("assets/scenes");
        w.settings().SetInt("FIRSTTIMEOPENING", 0);
        ASSERT_TRUE(w.load("assets/scenes/MainMenu.json", 0));
        w.seconds(4.0f);
        tap("Canvas/Corner/Exit/Options");
        ASSERT_TRUE(w.find("Canvas/Options/Panel")->activeInHierarchy());
    }
    Button& button(const std::string& path) {
        SceneObject* o = w.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<Button>();
    }
    // A finger on the button's centre, as the window gives it.
    void tap(const std::string& path) {
        const auto at = TouchPointOf(w.scene(), button(path));
        ASSERT_TRUE(at.has_value()) << path << " can be touched";
        hud.PointerDown(w.scene(), 1, *at);
        w.frame();
        hud.PointerUp(w.scene(), 1, *at);
        w.frame();
    }
    const PlayerOptions& options() { return w.engine().options(); }
    // Where along a slider's track (0 its left end, 1 its right) in HUD space.
    Vec2 along(const std::string& slider, float f) {
        const Transform& t = w.find(slider)->transform();
        return Vec2(t.localToWorld() * Vec4((f - 0.5f) * 4.6f, 0, 0, 1));
    }
};

TEST_F(MenuOptions, ADragAlongASliderSetsItsValueAndAKeyPressDoesNot) {
    const std::string music = std::string(kFrame) + "music/Slider";
    hud.PointerDown(w.scene(), 7, along(music, 0.25f));
    w.frame();
    EXPECT_FLOAT_EQ(options().musicVolume, 0.25f) << "the knob jumps to the finger";
    hud.PointerMove(7, along(music, 0.9f));
    EXPECT_FLOAT_EQ(options().musicVolume, 0.9f);
    // Off the end, and off the track altogether: held to the end.
    hud.PointerMove(7, along(music, 1.6f) + Vec2(0, 2));
    EXPECT_FLOAT_EQ(options().musicVolume, 1.0f);
    hud.PointerMove(7, along(music, -3.0f));
    EXPECT_FLOAT_EQ(options().musicVolume, 0.0f);
    hud.PointerUp(w.scene(), 7, along(music, -3.0f));
    w.frame();
    hud.PointerMove(7, along(music, 0.5f));
    EXPECT_FLOAT_EQ(options().musicVolume, 0.0f) << "a lifted finger drags nothing";
    EXPECT_FLOAT_EQ(w.settings().GetFloat(OptionKeys::kMusicVolume, -1), 0.0f);
    EXPECT_EQ(w.find(std::string(kFrame) + "music/Value")->GetComponent<TextMesh>()->text, "0%");

    // Enter on the focused slider presses it, but only a finger says where.
    Button& slider = button(music);
    slider.Press();
    slider.Release();
    EXPECT_FLOAT_EQ(options().musicVolume, 0.0f);
    // The keys' steps stay on the grid of tenths and stop at the ends.
    for (int i = 0; i < 3; ++i) slider.Step(+1);
    EXPECT_FLOAT_EQ(options().musicVolume, 0.3f);
    for (int i = 0; i < 5; ++i) slider.Step(-1);
    EXPECT_FLOAT_EQ(options().musicVolume, 0.0f);
}

TEST_F(MenuOptions, ATapTakesTheNextWordAndTheArrowsStopAtTheEnds) {
    const std::string quality = std::string(kFrame) + "quality/Choice";
    const auto shown = [&] { return w.find(quality + "/Label")->GetComponent<TextMesh>()->text; };
    EXPECT_EQ(shown(), "AUTO");
    tap(quality);
    EXPECT_EQ(options().quality, QualityChoice::Low);
    EXPECT_EQ(shown(), "LOW");
    tap(quality);
    tap(quality);
    EXPECT_EQ(options().quality, QualityChoice::Auto) << "round again after the last";
    button(quality).Step(-1);
    EXPECT_EQ(options().quality, QualityChoice::Auto);
    for (int i = 0; i < 4; ++i) button(quality).Step(+1);
    EXPECT_EQ(options().quality, QualityChoice::High);
    w.frame();
    EXPECT_EQ(shown(), "HIGH");
    EXPECT_EQ(w.settings().GetString(OptionKeys::kQuality), "high");
}

TEST_F(MenuOptions, ResetProgressLocksTheLevelsAgainAndKeepsThePlayersChoices) {
    Settings& s = w.settings();
    for (int level = 2; level <= 6; ++level) s.SetBool("LEVEL_" + std::to_string(level) + "_LOCKED", false);
    s.SetFloat("BEST_TIME_3", 41.5f);   // a record, whatever its name
    s.SetString("USER_NAME", "Ada");
    s.SetInt("CarID", 3);
    s.SetInt("CarColor3", 2);
    tap(std::string(kFrame) + "steering/Choice");
    ASSERT_TRUE(options().steerOnRight);

    // NO leaves everything as it was; so does a YES that answers no question.
    w.call("Canvas/Options", "ResetYes");
    EXPECT_FALSE(s.GetBool("LEVEL_2_LOCKED"));
    tap(std::string(kFrame) + "Reset");
    ASSERT_TRUE(w.find("Canvas/Options/Panel/Confirm")->activeInHierarchy());
    EXPECT_FALSE(TouchPointOf(w.scene(), button(std::string(kFrame) + "Done")).has_value())
        << "the question takes every touch while it is up";
    tap("Canvas/Options/Panel/Confirm/No");
    EXPECT_FALSE(s.GetBool("LEVEL_2_LOCKED"));
    EXPECT_TRUE(w.find("Canvas/Options/Panel")->activeInHierarchy()) << "back on the options";

    tap(std::string(kFrame) + "Reset");
    tap("Canvas/Options/Panel/Confirm/Yes");
    EXPECT_FALSE(w.find("Canvas/Options/Panel/Confirm")->activeInHierarchy());
    for (int level = 1; level <= 12; ++level)
        EXPECT_EQ(s.GetBool("LEVEL_" + std::to_string(level) + "_LOCKED"), level != 1) << level;
    EXPECT_FALSE(s.HasKey("BEST_TIME_3"));
    EXPECT_EQ(s.GetString("USER_NAME"), "Ada");
    EXPECT_EQ(s.GetInt("CarID"), 3);
    EXPECT_EQ(s.GetInt("CarColor3"), 2);
    EXPECT_EQ(s.GetString(OptionKeys::kSteerSide), "right");
    EXPECT_EQ(s.GetInt("FIRSTTIMEOPENING", -1), 0) << "the privacy panel is not asked again";
    EXPECT_EQ(w.trace().count("progress"), 1);

    // Level selection now shows level 1 open and the rest locked.
    ASSERT_TRUE(w.load("assets/scenes/LevelSelection.json", 1));
    w.frame(2);
    for (int level = 2; level <= 12; ++level) {
        const SceneObject* lock = w.find("Canvas/Panels/Level" + std::to_string(level) + "/Lock");
        ASSERT_NE(lock, nullptr) << level;
        EXPECT_TRUE(lock->activeSelf()) << "level " << level << " shows its padlock";
    }
    EXPECT_EQ(w.find("Canvas/Panels/Level1/Lock"), nullptr) << "level 1 has none to show";
}

TEST(OptionsPanel, AnUnknownRowIsLeftOutAndTheRestBuilt) {
    TestWorld w;
    SceneObject& canvas = w.make("Canvas");
    SceneObject& root = w.make("Options", &canvas);
    auto* panel = root.AddComponent<OptionsPanel>();
    panel->rows = {"music", "turbo", "steering"};
    panel->reset = false;
    w.frame(2);
    EXPECT_NE(w.find("Canvas/Options/Panel/Frame/music/Slider"), nullptr);
    EXPECT_NE(w.find("Canvas/Options/Panel/Frame/steering/Choice"), nullptr);
    EXPECT_EQ(w.find("Canvas/Options/Panel/Frame/turbo"), nullptr);
    EXPECT_EQ(w.find("Canvas/Options/Panel/Frame/Reset"), nullptr);
    EXPECT_FALSE(panel->isOpen());
    panel->Open();
    EXPECT_TRUE(panel->isOpen());
    panel->AskReset();   // no reset offered: nothing to ask
    EXPECT_FALSE(w.find("Canvas/Options/Panel/Confirm")->activeSelf());
    panel->Close();
    EXPECT_FALSE(panel->isOpen());
}

}  // namespace
}  // namespace rm::test
