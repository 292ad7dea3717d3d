// The menu widgets: the name form, the board rows, the loading spinner, and
// vehicle colours stored and loaded per vehicle.
#include <gtest/gtest.h>

#include <string>

#include "game/menus/leaderboard.h"
#include "game/menus/name_entry.h"
#include "game/menus/vehicle_colours.h"
#include "platform/hud/hud_text.h"
#include "platform/hud/input_field.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/game/menus/menu_fixture.h"

namespace rm {
namespace {

using test::MenuWorld;

// Each test opens a scene of menu widgets, works it by taps, typing or direct calls, and checks
// labels, stored settings, the scene name or material colours after simulated time. Widgets adds
// to MenuWorld the board reset, the opening of the scene and short readers for what is on screen.
// Whatever a widget loads at its start, such as a board name or a stored colour, has to be set
// before start() is called. The board lists are shared by the whole process; settings and scene
// belong to the fixture.
const Color kBlue{0.1f, 0.4f, 0.9f, 1};
const Color kGreen{0.1f, 0.7f, 0.2f, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

struct Widgets : MenuWorld {
    Widgets() {
        // The shared board lists live as long as the process: each test starts them unset.
        Ranking_list::NAMES_().fill(std::nullopt);
        Ranking_list::RANKS_().fill(std::nullopt);
    }
    // Takes away a name set by a board case, so it does not outlive the fixture that set it.
    ~Widgets() { Ranking_list::NAMES_().fill(std::nullopt); }
    // May be called again within a test: the settings are kept, so the second opening shows what a
    // fresh scene loads from them.
    void start() {
        open("Widgets", 1);
        w.frame();
    }
    Color promptColour() { return obj("Canvas/Prompt").GetComponent<TextLabel>()->color; }
    std::string row(const char* prefix, int r) {
        return obj(std::string("Canvas/Rows/") + prefix + std::to_string(r)).GetComponent<TextLabel>()->text;
    }
    // Reads the colour off the renderer of the car's Body child, so a check sees the paint itself
    // and not just the stored number.
    Color body(const char* car) {
        return obj(std::string(car) + "/Body").GetComponent<MeshRenderer>()->material().color;
    }
};

TEST(NameForm, AnEmptyNameTurnsThePromptRedForFiveSeconds) {
    Widgets m;
    m.start();
    m.tap("Canvas/Ok");
    EXPECT_EQ(m.promptColour(), Color::Red());
    m.w.seconds(2);
    m.tap("Canvas/Ok");  // a second wait is asked for; the first still ends the red
    // 2 s and 2.9 s put this 4.9 s after the first tap, still red; 0.2 s more passes five. A wait
    // restarted by the second tap would keep the prompt red until 7 s.
    m.w.seconds(2.9f);
    EXPECT_EQ(m.promptColour(), Color::Red());
    m.w.seconds(0.2f);
    EXPECT_EQ(m.promptColour(), Color::Black());
    EXPECT_FALSE(m.w.settings().HasKey("USER_NAME"));
    EXPECT_FALSE(m.w.game().playername);
    EXPECT_TRUE(m.on("Canvas/Ok"));
    EXPECT_EQ(m.sceneName(), "Widgets");
}

TEST(NameForm, ANameIsStoredAsTypedAndPlayStarts) {
    Widgets m;
    m.start();
    auto* field = m.obj("Canvas/NameField").GetComponent<InputField>();
    ASSERT_TRUE(field->Focus());
    // One letter but two bytes in UTF-8, so cutting or counting by bytes would spoil the stored
    // name.
    field->Type("é");
    m.tap("Canvas/Ok");
    EXPECT_EQ(m.w.settings().GetString("USER_NAME"), "é");
    EXPECT_FALSE(m.on("Canvas/Ok"));
    EXPECT_TRUE(m.w.game().playername);
    m.w.frame();
    EXPECT_EQ(m.sceneName(), "GamePlay");
}

TEST(NameForm, MenuGoesBack) {
    Widgets m;
    m.start();
    m.behaviour<textfield>("Form").menu();
    m.w.frame();
    EXPECT_EQ(m.sceneName(), "MainMenu");
}

TEST(Board, RowsFollowTheSharedNames) {
    struct Case {
        const char* what;
        // Slots count from 0 and rows from 1, so slot 3 is seen in row 4.
        int slot;                    // slot to set before the board starts, or -1
        // Unset and empty differ: an unset name keeps its rank with a blank beside it, an empty
        // string blanks the rank too.
        std::optional<std::string> name;
        int row;                     // row to look at
        const char* rank;
        const char* shown;
    };
    const Case cases[] = {
        {"untouched: every rank with a blank name", -1, std::nullopt, 1, "1.", ""},
        {"untouched, last row", -1, std::nullopt, 8, "8.", ""},
        {"an empty name empties its row", 3, std::string(), 4, "", ""},
        {"a name shows beside its rank", 0, std::string("Ann"), 1, "1.", "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Widgets m;
        if (c.slot >= 0) Ranking_list::NAMES_()[static_cast<std::size_t>(c.slot)] = c.name;
        m.start();
        EXPECT_EQ(m.row("rank", c.row), c.rank);
        EXPECT_EQ(m.row("name", c.row), c.shown);
    }
}

TEST(Spinner, TurnsTheNegativeWayForAsLongAsItExists) {
    Widgets m;
    m.start();
    const auto* e = m.w.trace().last("tween");
    // Stops the test here if no tween was traced, as the lines below read through the pointer.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->value("object", ""), "Spinner");
    EXPECT_EQ(e->value("kind", ""), "rotate");
    EXPECT_FLOAT_EQ(e->value("duration", 0.0f), 10.8f);  // 1080 degrees at 100 a second
    m.w.seconds(1);
    // -100 degrees, read back in 0..360.
    EXPECT_NEAR(m.obj("Canvas/Spinner").transform().eulerAngles().z, 260, 2);
    m.w.seconds(20);
    // 21 s have passed, well over one 10.8 s run, so a tween that did not repeat would be gone by
    // now.
    EXPECT_TRUE(m.w.engine().tweens().IsTweening(m.obj("Canvas/Spinner")));
}

TEST(VehicleColours, PickedPerVehicleAndLoadedOnTheNextStart) {
    Widgets m;
    m.w.settings().SetInt("CarID", 5);
    m.start();
    EXPECT_EQ(m.body("PlayerCar"), Color(0.85f, 0.1f, 0.1f, 1));  // no key: colour 0
    // The colour is stored under "CarColor" plus the CarID, here CarColor5, and only the player's
    // car is repainted at once.
    m.behaviour<ColorPicker>("Picker").SetColor(2);
    EXPECT_EQ(m.w.settings().GetInt("CarColor5", -1), 2);
    EXPECT_EQ(m.body("PlayerCar"), kGreen);
    EXPECT_EQ(m.body("OtherCar"), Color(0.85f, 0.1f, 0.1f, 1));

    // OtherCar loads from key CarColor2, and the new value reaches its body at the next start.
    m.w.settings().SetInt("CarColor2", 1);
    m.start();
    EXPECT_EQ(m.body("PlayerCar"), kGreen);
    EXPECT_EQ(m.body("OtherCar"), kBlue);
}

TEST(VehicleColours, WithoutAVehicleNumberColoursGoToVehicleZero) {
    Widgets m;
    m.start();
    m.behaviour<ColorPicker>("Picker").SetColor(1);
    EXPECT_EQ(m.w.settings().GetInt("CarColor0", -1), 1);
}

TEST(VehicleColours, IndicesOutsideTheListsChangeNothing) {
    for (int stored : {8, -1, 1000}) {
        SCOPED_TRACE(stored);
        Widgets m;
        // CarID stays unset here, yet the car still reads CarColor5: loading goes by the car's own
        // number, picking by CarID. A missing key gives colour 0, while a stored index outside the
        // list leaves the authored grey.
        m.w.settings().SetInt("CarColor5", stored);
        m.start();
        EXPECT_EQ(m.body("PlayerCar"), kGrey);  // as authored
    }
    Widgets m;
    m.w.settings().SetInt("CarID", 5);
    m.start();
    for (int id : {8, -1}) m.behaviour<ColorPicker>("Picker").SetColor(id);
    EXPECT_FALSE(m.w.settings().HasKey("CarColor5"));
    EXPECT_EQ(m.body("PlayerCar"), Color(0.85f, 0.1f, 0.1f, 1));
}

TEST(VehicleColours, APickerWithNoPlayerOnlyStores) {
    Widgets m;
    m.start();
    // Without its tag the car is no longer found by the picker, so the choice is stored and the
    // body keeps colour 0.
    m.obj("PlayerCar").SetTag("Untagged");
    m.behaviour<ColorPicker>("Picker").SetColor(3);
    EXPECT_EQ(m.w.settings().GetInt("CarColor0", -1), 3);
    EXPECT_EQ(m.body("PlayerCar"), Color(0.85f, 0.1f, 0.1f, 1));
}

}  // namespace
}  // namespace rm
