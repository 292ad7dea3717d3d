// Props whose behaviour asks for the same looping move every frame: one tween
// for a thousand requests, the loop running on, and the arrows of levels 1 to 3.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ambient/every_frame_movers.h"
#include "tests/game/prop_checks.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

using test::Add;

TEST(EveryFrameMovers, AThousandFramesOfRequestsStartOneTweenThatRunsOn) {
    struct Case {
        const char* name;
        void (*add)(SceneObject&);
        const char* object;
        float z, seconds;
    };
    const Case cases[] = {
        {"CYCLEMOVE", Add<CYCLEMOVE>, "Model_Truck", 208, 90},
        {"carmove2", Add<carmove2>, "Car_7", 210, 25},
        {"carsmove1", Add<carsmove1>, "Car_6", 460.5f, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        SceneObject& road = w.make("Road");
        road.transform().SetLocalEulerAngles({0, 90, 0});
        SceneObject& car = w.make(c.object, &road);
        car.transform().SetLocalPosition({4, 1, 8});
        c.add(w.make("Traffic"));
        w.frame(1000);
        EXPECT_EQ(w.trace().count("tween", c.object), 1);
        // Local z, linear, looping from where it stood.
        const float t = std::fmod(static_cast<float>(w.engine().clock().time()), c.seconds);
        const Vec3 p = car.transform().localPosition();
        EXPECT_NEAR(p.z, 8 + (c.z - 8) * t / c.seconds, 0.05f);
        EXPECT_EQ(p.x, 4);
        EXPECT_EQ(p.y, 1);
    }
}

TEST(EveryFrameMovers, FindTheirObjectByNameEachFrame) {
    TestWorld w;
    w.make("Traffic").AddComponent<carmove2>();
    w.frame(10);
    EXPECT_EQ(w.trace().count("tween"), 0) << "nothing to move yet";
    SceneObject& car = w.make("Car_7");
    w.frame();
    EXPECT_TRUE(w.engine().tweens().IsTweening(car));
    // Replaced by another of the name: that one moves now.
    w.scene().Destroy(car);
    w.frame();
    SceneObject& next = w.make("Car_7");
    w.frame(5);
    EXPECT_TRUE(w.engine().tweens().IsTweening(next));
    EXPECT_EQ(w.trace().count("tween", "Car_7"), 2);
}

TEST(ArrowBob, BobsTheLevelsArrowInLevelsOneToThreeOnly) {
    struct Case {
        int level;
        const char* arrow;  // null: none moves
        float z;
    };
    const Case cases[] = {{1, "arrow1", -180}, {2, "arrow2", 99}, {3, "arrow3", -415}, {4, nullptr, 0}, {12, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TestWorld w(TestWorld::Config{true, 0.05f, 12345});
        w.game().i_CurrentLevel = c.level;
        for (const char* name : {"arrow1", "arrow2", "arrow3"}) w.make(name).transform().SetLocalPosition({0, 2, 10});
        w.make("Guide").AddComponent<move>();
        // Out to the target in 1 s, back in the next, and so on.
        const struct { int frames; float part; } samples[] = {{10, 0.5f}, {10, 1}, {10, 0.5f}, {10, 0}, {30, 0.5f}};
        for (const auto& s : samples) {
            w.frame(s.frames);
            for (const char* name : {"arrow1", "arrow2", "arrow3"}) {
                const float z = w.find(name)->transform().localPosition().z;
                const bool moving = c.arrow && std::string(name) == c.arrow;
                EXPECT_NEAR(z, moving ? 10 + (c.z - 10) * s.part : 10, 1e-3f * std::fabs(c.z - 10) + 1e-4f) << name;
            }
        }
        EXPECT_EQ(w.trace().count("tween"), c.arrow ? 1 : 0);
    }
}

}  // namespace
}  // namespace rm
