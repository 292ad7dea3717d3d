// Vehicle colours on the shipped layout's terms: a colour per vehicle, the
// vehicles on show repainted at once, a body several vehicles share painted
// for the one ridden, and stored colours the chooser could not have made
// refused with the vehicle keeping its paint.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/menus/vehicle_colours.h"
#include "platform/hud/button.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/game/menus/menu_fixture.h"

namespace rm {
namespace {

using test::MenuWorld;

// Listed in the order of the colour indices the tests use: 0 red, 1 green, 2 blue, 3 yellow. Grey
// has no index here; it is what a part shows while no stored colour has been applied to it.
const Color kRed{0.9f, 0.1f, 0.1f, 1};
const Color kGreen{0.1f, 0.7f, 0.2f, 1};
const Color kBlue{0.1f, 0.3f, 0.9f, 1};
const Color kYellow{1, 0.9f, 0.1f, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

struct Colours : MenuWorld {
    // Settings, and the vehicle ridden, have to be set before this call, since the opening frame
    // already paints from them. Calling it again reopens the scene with the settings kept.
    void start() {
        open("Colours", 1);
        w.frame();
    }
    // The slot picks one material layer of a body, and at() throws if the body has fewer layers.
    // On the strip's car, slot 2 is the paint and slot 0 a dark part that must stay as it is.
    Color paint(const std::string& body, std::size_t slot = 0) {
        return obj(body).GetComponent<MeshRenderer>()->materials.at(slot).color;
    }
    // The colour index this loader has applied, or -1 when it left its body alone.
    int painted(const std::string& loader) { return behaviour<ColorLoader>(loader).painted; }
    ColorPicker& picker() { return behaviour<ColorPicker>("Picker"); }
};

TEST(VehicleColoursOnShow, EachVehicleKeepsItsOwnAndTheOneOnShowRepaintsAtOnce) {
    Colours m;
    m.w.settings().SetInt("CarID", 1);
    m.start();
    EXPECT_EQ(m.paint("Strip/Bike/Tank"), kRed) << "no colour stored: colour 0";
    EXPECT_EQ(m.paint("Strip/Car/Body", 2), kGrey) << "no colour stored and no default: its own paint";
    EXPECT_EQ(m.painted("Strip/Car/Paint"), -1);
    // The marker stands over the worn swatch, 0.6 apart from -0.9: colour 0 at -0.9, colour 2 at
    // 0.3, colour 3 at 0.9.
    EXPECT_EQ(m.local("Row/Marker").x, -0.9f);

    // No frame runs between the pick and the checks, so the call itself must store the colour,
    // repaint and move the marker. The key is built from CarID: 1 gives CarColor1.
    m.picker().SetColor(2);
    EXPECT_EQ(m.w.settings().GetInt("CarColor1", -1), 2);
    EXPECT_EQ(m.paint("Strip/Bike/Tank"), kBlue);
    EXPECT_EQ(m.paint("Strip/Bike/Fairing"), kBlue) << "its other painted part too";
    EXPECT_EQ(m.paint("Strip/Car/Body", 2), kGrey);
    EXPECT_EQ(m.local("Row/Marker").x, 0.3f);

    // The car comes on show: the ring leaves the bike's colour, and the car
    // is painted on its paint layer only.
    m.w.settings().SetInt("CarID", 3);
    // Nothing was picked here, so the change of CarID is noticed in the course of a frame.
    m.w.frame();
    EXPECT_FALSE(m.on("Row/Marker")) << "the car wears no colour of the list yet";
    m.picker().SetColor(3);
    EXPECT_EQ(m.w.settings().GetInt("CarColor3", -1), 3);
    EXPECT_EQ(m.paint("Strip/Car/Body", 2), kYellow);
    EXPECT_EQ(m.paint("Strip/Car/Body", 0), Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(m.paint("Strip/Bike/Tank"), kBlue);
    EXPECT_TRUE(m.on("Row/Marker"));
    EXPECT_EQ(m.local("Row/Marker").x, 0.9f);

    // Reopening proves the paint comes back from the stored keys, not from materials changed in
    // the running scene.
    m.start();
    EXPECT_EQ(m.paint("Strip/Bike/Tank"), kBlue);
    EXPECT_EQ(m.paint("Strip/Car/Body", 2), kYellow);
}

// The keyboard walks the colours: the key goes on the swatch after the one
// worn, round to the first after the last, and to the first with none worn.
TEST(VehicleColoursOnShow, TheColourKeySitsOnTheSwatchAfterTheOneWorn) {
    Colours m;
    m.w.settings().SetInt("CarID", 3);
    m.start();
    // Joins the path of each swatch holding the key, so a match with a single path also proves no
    // second swatch holds it; with none, the result is empty.
    auto keyed = [&m] {
        std::string at;
        for (const char* s : {"Row/C0", "Row/C1", "Row/C2", "Row/C3"})
            if (const auto* b = m.obj(s).GetComponent<Button>(); b && b->key == "colour") at += s;
        return at;
    };
    EXPECT_EQ(keyed(), "Row/C0") << "the car wears no colour of the list yet";
    m.picker().SetColor(1);
    EXPECT_EQ(keyed(), "Row/C2");
    m.picker().SetColor(3);
    EXPECT_EQ(keyed(), "Row/C0");
}

// Two loaders share one body and both have a stored colour, 1 and 3. The loader of the vehicle not
// ridden must stay at -1, or the result would hang on which ran last.
TEST(VehicleColoursOnShow, ASharedBodyWearsTheColourOfTheVehicleRidden) {
    for (int ridden : {1, 2}) {
        SCOPED_TRACE(ridden);
        Colours m;
        m.w.settings().SetInt("CarColor1", 1);
        m.w.settings().SetInt("CarColor2", 3);
        m.w.game().bus_Number = ridden;
        m.start();
        EXPECT_EQ(m.paint("Level/Shared"), ridden == 1 ? kGreen : kYellow);
        EXPECT_EQ(m.painted("Level/Paint1"), ridden == 1 ? 1 : -1);
        EXPECT_EQ(m.painted("Level/Paint2"), ridden == 2 ? 3 : -1);
    }
}

TEST(VehicleColoursOnShow, AStoredColourTheChooserCouldNotMakeIsRefusedByItsKey) {
    struct Case {
        const char* what;
        std::function<void(Settings&)> store;
        // The refused value as the trace words it: an integer by its digits, another type by its
        // kind.
        const char* held;
    };
    // The decimal is 2.0, whose value would be a good index, so it is the stored type that gets it
    // refused.
    const Case cases[] = {
        {"past the eight", [](Settings& s) { s.SetInt("CarColor1", 8); }, "8"},
        {"negative", [](Settings& s) { s.SetInt("CarColor1", -3); }, "-3"},
        {"a decimal", [](Settings& s) { s.SetFloat("CarColor1", 2.0f); }, "a decimal number"},
        {"text", [](Settings& s) { s.SetString("CarColor1", "blue"); }, "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Colours m;
        // These two good entries are controls: one bad key must not cost the player other colours
        // or unlocked levels.
        m.w.settings().SetInt("CarColor3", 2);
        m.w.settings().SetInt("LEVEL_2_LOCKED", 0);
        c.store(m.w.settings());
        // Riding vehicle 1 makes the level's shared body read the bad key as well as the strip's
        // bike, hence two trace entries below.
        m.w.game().bus_Number = 1;
        m.start();
        EXPECT_EQ(m.paint("Strip/Bike/Tank"), kGrey) << "its own paint";
        EXPECT_EQ(m.paint("Level/Shared"), kGrey);
        EXPECT_EQ(m.painted("Strip/Bike/Paint"), -1);
        EXPECT_EQ(m.w.trace().count("colour"), 2) << "the strip's bike and the level's body each say so";
        const auto* e = m.w.trace().last("colour");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->value("key", ""), "CarColor1");
        EXPECT_EQ(e->value("refused", ""), c.held);
        EXPECT_EQ(m.paint("Strip/Car/Body", 2), kBlue) << "the other vehicle's colour still loads";
        // The fallback is 1, so a lost key would read as locked and fail here.
        EXPECT_EQ(m.w.settings().GetInt("LEVEL_2_LOCKED", 1), 0);
        EXPECT_TRUE(m.w.settings().HasKey("CarColor1")) << "left for the next pick to replace";
    }
}

}  // namespace
}  // namespace rm
