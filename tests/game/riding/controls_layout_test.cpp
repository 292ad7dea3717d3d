// The on-screen ride controls follow the player's side and size: each ride
// button is drawn and touched where the options put it, on a wide screen and
// held upright, in the shipped gameplay scene.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/riding/controls_layout.h"
#include "platform/hud/button.h"
#include "platform/hud/hit_test.h"
#include "platform/hud/hud_space.h"
#include "platform/hud/reach.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

struct Ride {
    const char* name;
    int level, vehicle;
    std::vector<const char*> buttons;   // steering first, then the pedals
    std::vector<const char*> groups;
};
const Ride kRides[] = {
    {"bike", 1, 1,
     {"Hud/BikeSteer/Left", "Hud/BikeSteer/Right", "Hud/BikePedals/Forward", "Hud/BikePedals/Backward"},
     {"Hud/BikeSteer", "Hud/BikePedals"}},
    {"car", 2, 3,
     {"RideCanvas/CarSteer/Left", "RideCanvas/CarSteer/Right", "RideCanvas/CarPedals/Accelerate",
      "RideCanvas/CarPedals/Brake"},
     {"RideCanvas/CarSteer", "RideCanvas/CarPedals"}},
};

struct Shape {
    int w, h;
};

// The touch area of every ride button once the ride is under way with these options.
struct Placed {
    std::map<std::string, HudRect> rects;
    std::map<std::string, float> applied;   // each group's size as drawn
    std::map<std::string, Vec2> centres;    // each group's place
};

void Ride1(TestWorld& w) {
    w.seconds(0.5f);
    Button* ok = w.find("Hud/Brief/StoryBg/OkBtn")->GetComponent<Button>();
    ok->Press();
    w.frame();
    ok->Release();
    w.seconds(8.0f);   // past the opening shot
}

Placed PlaceWith(const Ride& ride, Shape shape, const PlayerOptions& o, TestWorld& w) {
    w.engine().screen().width = shape.w;
    w.engine().screen().height = shape.h;
    w.useScenes("assets/scenes");
    w.settings().SetInt("FIRSTTIMEOPENING", 0);
    w.settings().SetBool("LEVEL_2_LOCKED", false);
    w.game().i_CurrentLevel = ride.level;
    w.game().i_GameMode = 1;
    w.game().bus_Number = ride.vehicle;
    EXPECT_TRUE(w.load("assets/scenes/GamePlay.json", 2));
    w.engine().SetOptions(o);
    w.frame();
    Ride1(w);
    Placed p;
    for (const char* path : ride.buttons) {
        const std::optional<HudRect> r = TouchRectOf(w.scene(), *w.find(path)->GetComponent<Button>());
        EXPECT_TRUE(r.has_value()) << path << " can be touched";
        if (r) p.rects[path] = *r;
    }
    for (const char* g : ride.groups) {
        p.applied[g] = w.find(g)->GetComponent<ControlsLayout>()->appliedSize();
        p.centres[g] = Vec2(w.find(g)->transform().position());
    }
    return p;
}

TEST(ControlsLayout, SideAndSizeMoveTheRideButtonsAndWhereTheyAreTouched) {
    struct Case {
        bool right;
        float size;
    };
    const Case cases[] = {{true, 1.0f}, {false, 1.3f}, {true, 1.3f}, {false, 0.7f}, {true, 0.85f}};
    for (const Ride& ride : kRides) {
        for (const Shape shape : {Shape{1280, 720}, Shape{480, 700}, Shape{800, 800}}) {
            const float aspect = static_cast<float>(shape.w) / static_cast<float>(shape.h);
            TestWorld base;
            const Placed authored = PlaceWith(ride, shape, PlayerOptions{}, base);
            if (::testing::Test::HasFailure()) return;
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(ride.name) + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h) +
                             (c.right ? ", steering right, size " : ", steering left, size ") + std::to_string(c.size));
                PlayerOptions o;
                o.steerOnRight = c.right;
                o.controlsSize = c.size;
                TestWorld w;
                const Placed placed = PlaceWith(ride, shape, o, w);
                for (std::size_t i = 0; i < ride.buttons.size(); ++i) {
                    const std::string path = ride.buttons[i];
                    const float s = placed.applied.at(ride.groups[i < 2 ? 0 : 1]);
                    // Smaller always; larger as asked on a wide screen, and
                    // only as far as there is room held upright.
                    if (c.size <= 1.0f || aspect > 1.5f) {
                        EXPECT_FLOAT_EQ(s, c.size);
                    } else {
                        EXPECT_TRUE(s >= 1.0f && s <= c.size) << s;
                    }
                    const HudRect& was = authored.rects.at(path);
                    const HudRect& now = placed.rects.at(path);
                    // The group scaled about its corner of the screen, then
                    // mirrored about the middle: the steering buttons keep
                    // left on the left inside it, the pedals mirror too, so
                    // the throttle stays at the screen's edge.
                    const char* group = ride.groups[i < 2 ? 0 : 1];
                    const Vec2 g = authored.centres.at(group);
                    const Vec2 corner(g.x < 0 ? -kHudHeight * 0.5f * aspect : kHudHeight * 0.5f * aspect,
                                      -kHudHeight * 0.5f);
                    Vec2 want = corner + (was.centre - corner) * s;
                    if (c.right && i >= 2) want.x = -want.x;
                    if (c.right && i < 2) want.x = -(corner.x + (g.x - corner.x) * s) + (was.centre.x - g.x) * s;
                    EXPECT_NEAR(now.centre.x, want.x, 1e-3f) << path;
                    EXPECT_NEAR(now.centre.y, want.y, 1e-3f) << path;
                    EXPECT_NEAR(now.size.x, was.size.x * s, 1e-3f) << path;
                    EXPECT_NEAR(now.size.y, was.size.y * s, 1e-3f) << path;
                    if (i == 1) {
                        EXPECT_LT(placed.rects.at(ride.buttons[0]).centre.x, now.centre.x) << "left of right";
                    }
                    // A finger where it is drawn now presses it; where it was, not.
                    EXPECT_EQ(HitTestHud(w.scene(), now.centre).object, w.find(path)) << path;
                    if (glm::length(now.centre - was.centre) > was.size.x) {
                        EXPECT_NE(HitTestHud(w.scene(), was.centre).object, w.find(path)) << path;
                    }
                }
            }
        }
    }
}

TEST(ControlsLayout, AChangeMidRideAppliesAtOnceAndHidingStillHides) {
    TestWorld w;
    const Placed before = PlaceWith(kRides[0], {1280, 720}, PlayerOptions{}, w);
    PlayerOptions o;
    o.steerOnRight = true;
    w.engine().SetOptions(o);
    w.frame();
    const auto left = TouchRectOf(w.scene(), *w.find("Hud/BikeSteer/Left")->GetComponent<Button>());
    ASSERT_TRUE(left.has_value());
    const Vec2 was = before.rects.at("Hud/BikeSteer/Left").centre, group = before.centres.at("Hud/BikeSteer");
    EXPECT_NEAR(left->centre.x, -group.x + (was.x - group.x), 1e-3f) << "the group went to the other side";
    // Pausing hides the ride controls by shrinking them to nothing; resuming
    // gives them back at the player's size, not the authored one.
    o.controlsSize = 1.2f;
    w.engine().SetOptions(o);
    w.call("GamePlay", "PauseBtnUp");
    w.frame(3);
    EXPECT_FLOAT_EQ(w.find("Hud/BikeSteer")->transform().localScale().x, 0.0f);
    w.call("GamePlay", "ResumeBtnUp");
    w.frame(3);
    EXPECT_NEAR(w.find("Hud/BikeSteer")->transform().localScale().x, 1.5f * 1.2f, 1e-4f);
}

}  // namespace
}  // namespace rm::test
