// The main menu's four vehicle buttons against what each one gives in a
// level: the colour a button's name says, its swatch, the vehicle on show
// on the menu's street and the body the level paints are one colour, and a
// bike's button says BIKE, a car's CAR.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/levelrun/vehicle_choice.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_image.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

constexpr const char* kShippedScenes = "assets/scenes";

// Hue in degrees, [0, 360).
float Hue(const Color& c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 1e-4f) return 0;
    float h = c.r == hi ? (c.g - c.b) / (hi - lo) : c.g == hi ? 2 + (c.b - c.r) / (hi - lo) : 4 + (c.r - c.g) / (hi - lo);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// The word a player would use for a paint of that hue.
std::string HueName(float h) {
    if (h < 15 || h >= 345) return "RED";
    if (h < 45) return "ORANGE";
    if (h < 65) return "YELLOW";
    if (h < 170) return "GREEN";
    if (h < 200) return "CYAN";
    if (h < 260) return "BLUE";
    return "PURPLE";
}

float HueGap(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

struct Given {
    std::string body;  // the body that rides: "Bike" or "Car"
    Color paint;
};

// What the level gives for the menu's choice: level 1 of the missions.
Given RideLevelOne(int bus) {
    TestWorld w;
    w.useScenes(kShippedScenes);
    w.game().i_GameMode = 1;
    w.game().i_CurrentLevel = 1;
    w.game().bus_Number = bus;
    w.load(std::string(kShippedScenes) + "/GamePlay.json", 2);
    w.frame();
    Given g;
    g.body = w.find("Player")->GetComponent<VehicleChoice>()->rides;
    const auto& materials = w.find(g.body == "Bike" ? "Player/Bike/visual/carMesh001" : "Player/Car/Car_Body")
                                ->GetComponent<MeshRenderer>()
                                ->materials;
    // The car's paint is its last layer; the ones before it are clear slots.
    g.paint = materials.back().color;
    return g;
}

TEST(VehicleNames, EachMenuButtonNamesShowsAndGivesTheSameVehicle) {
    TestWorld menu;
    menu.useScenes(kShippedScenes);
    menu.settings().SetInt("FIRSTTIMEOPENING", 0);
    menu.load(std::string(kShippedScenes) + "/MainMenu.json", 0);
    menu.frame();
    for (int bus = 1; bus <= 4; ++bus) {
        SCOPED_TRACE(testing::Message() << "vehicle " << bus);
        const std::string button = "Canvas/Vehicles/Car" + std::to_string(bus);
        ASSERT_NE(menu.find(button), nullptr);
        EXPECT_EQ(menu.find(button)->GetComponent<Button>()->onClick, "car" + std::to_string(bus));
        const std::string label = menu.find(button + "/Label")->GetComponent<TextMesh>()->text;
        const Color swatch = menu.find(button + "/Swatch")->GetComponent<Image>()->color;
        const std::string shown = "Experiment/Vehicle" + std::to_string(bus) + (bus <= 2 ? "/Tank" : "/Body");
        const Color onStreet = menu.find(shown)->GetComponent<MeshRenderer>()->material().color;

        const Given given = RideLevelOne(bus);
        const float hue = Hue(given.paint);
        EXPECT_EQ(label, HueName(hue) + (given.body == "Bike" ? " BIKE" : " CAR"));
        EXPECT_LT(HueGap(Hue(swatch), hue), 12.0f) << label;
        EXPECT_LT(HueGap(Hue(onStreet), hue), 12.0f) << label;
    }
}

}  // namespace
}  // namespace rm
