#include <gtest/gtest.h>

#include <string>

#include "game/levelrun/vehicle_choice.h"
#include "game/objectives/arrow_handler.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/chase_camera.h"
#include "platform/vehicles/motorbike_controller.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

constexpr const char* kScene = "tests/scenes/levelrun/vehicle_choice.json";
constexpr const char* kBodies[] = {"Bike", "Car", "Cycle", "JETSKI"};

struct Choice {
    TestWorld w;
    // Loads the scene for a level, mode and menu vehicle; `unhook` takes a
    // body off the vehicle root before set-up runs, as a scene without it.
    Choice(int level, int bus, int mode = 1, const char* unhook = nullptr) {
        w.game().i_CurrentLevel = level;
        w.game().i_GameMode = mode;
        w.game().bus_Number = bus;
        EXPECT_TRUE(w.load(kScene));
        if (unhook) w.find(std::string("Rider/") + unhook)->transform().SetParent(nullptr);
        w.frame();
    }
    SceneObject& rider() { return *w.find("Rider"); }
    VehicleChoice& choice() { return *rider().GetComponent<VehicleChoice>(); }
    MotorbikeController& bike() { return *rider().GetComponent<MotorbikeController>(); }
    bool on(const std::string& path) { return w.find(path)->activeSelf(); }
    // The one body of the root that is switched on, or "" when none or several.
    std::string ridden() {
        std::string found;
        for (const char* b : kBodies) {
            Transform* t = rider().transform().Find(b);
            if (!t || !t->gameObject().activeSelf()) continue;
            if (!found.empty()) return "";
            found = b;
        }
        return found;
    }
};

// Levels 3 and 11 ride their own body whatever the menu chose, on the
// motorbike controller and the motorbike's buttons; every other level rides
// the menu's choice.
TEST(VehicleChoice, EveryLevelRidesItsBodyWithThatBodysControls) {
    for (int level = 1; level <= 12; ++level) {
        for (int bus : {2, 4}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", vehicle " + std::to_string(bus));
            const std::string own = level == 3 ? "Cycle" : level == 11 ? "JETSKI" : "";
            const std::string want = !own.empty() ? own : bus == 4 ? "Car" : "Bike";
            const bool carDrives = want == "Car";
            Choice c(level, bus);
            EXPECT_EQ(c.ridden(), want);
            EXPECT_EQ(c.choice().rides, want);
            EXPECT_EQ(c.choice().carRides, carDrives);
            EXPECT_EQ(c.bike().enabled(), !carDrives);
            EXPECT_EQ(c.rider().GetComponent<CarController>()->enabled(), carDrives);
            EXPECT_EQ(c.on("BikeButtons"), !carDrives);
            EXPECT_EQ(c.on("CarButtons"), carDrives);
            // Only the body that rides turns the guidance arrow.
            for (const char* b : kBodies) {
                const bool turns = c.w.find(std::string("Rider/") + b)->GetComponent<ArrowHandler>()->enabled();
                EXPECT_EQ(turns, want == b) << b;
            }
        }
    }
}

// A level's own body brings its tuning and framing, and the jet ski its start
// on the water; the menu's bodies keep the root's authored settings.
TEST(VehicleChoice, ALevelsBodyTunesTheRideTheCameraAndTheStart) {
    struct Case {
        int level;
        float topSpeed, enginePower;
        bool floats;
        float water, cameraHeight;
        const char* visual;
        Vec3 at;
        float yaw;
    };
    const Case cases[] = {
        {1, 50, 30, false, 0, 2.5f, "Rider/Bike/visual", {5, 0.6f, 5}, 90},
        {3, 38, 14, false, 0, 2.2f, "Rider/Cycle/visual", {18.9f, 10.71f, 200.7f}, 180},   // the level's own spawn
        {11, 52, 32, true, 30.3f, 3.0f, "Rider/JETSKI/Hull", {128, 30.8f, 292}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level));
        Choice c(k.level, 1);
        MotorbikeController& b = c.bike();
        EXPECT_FLOAT_EQ(b.topSpeed, k.topSpeed);
        EXPECT_FLOAT_EQ(b.enginePower, k.enginePower);
        EXPECT_EQ(b.floatOnWater, k.floats);
        EXPECT_FLOAT_EQ(b.waterHeight, k.water);
        EXPECT_EQ(b.visual.get(), c.w.find(k.visual));
        EXPECT_FLOAT_EQ(c.w.find("ChaseCam")->GetComponent<ChaseCamera>()->height, k.cameraHeight);
        const Vec3 p = c.rider().transform().position();
        EXPECT_NEAR(glm::length(p - k.at), 0.0f, 1e-3f);
        EXPECT_NEAR(c.rider().transform().eulerAngles().y, k.yaw, 1e-2f);
    }
}

// Where a level's body is missing, or in free ride (whose level world is not
// switched on), the step is left undone: the menu's choice rides as it was.
TEST(VehicleChoice, AMissingBodyOrAFreeRideLeavesTheMenusChoice) {
    struct Case {
        int level, bus, mode;
        const char* unhook;
        const char* want;
    };
    const Case cases[] = {
        {3, 4, 1, "Cycle", "Car"},
        {11, 2, 1, "JETSKI", "Bike"},
        {11, 4, 2, nullptr, "Bike"},   // free ride: no menu paint, the motorbike
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("level ") + std::to_string(k.level) + " wants " + k.want);
        Choice c(k.level, k.bus, k.mode, k.unhook);
        EXPECT_EQ(c.ridden(), k.want);
        EXPECT_EQ(c.choice().carRides, std::string(k.want) == "Car");
        EXPECT_FALSE(c.bike().floatOnWater);
        EXPECT_FLOAT_EQ(c.bike().topSpeed, 50);
        EXPECT_GT(glm::length(c.rider().transform().position() - Vec3(128, 30.8f, 292)), 1.0f) << "not on the water";
    }
}

}  // namespace
}  // namespace rm::test
