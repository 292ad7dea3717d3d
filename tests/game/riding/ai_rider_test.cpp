#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/physics/collider.h"
#include "tests/game/riding/route_fixture.h"

namespace rm::test {
namespace {

// Three points of a right-hand square: (0, 30) facing east, (30, 30) facing
// south, (30, 0) facing west.
struct SmallRoute : RouteWorld {
    explicit SmallRoute(float reach = 8.0f, bool route = true) {
        Point({0, 0.5f, 30}, 90, "turn_right");
        Point({30, 0.5f, 30}, 180, "turn_right");
        Point({30, 0.5f, 0}, 270, "turn_right");
        if (route) Route(reach);
    }
    // A rider that only its behaviour moves: the tests turn it by hand.
    template <class T>
    T& Held(const Vec3& at, float yaw) {
        T& t = Rider<T>("Rider", at, yaw);
        Body(t.gameObject()).SetKinematic(true);
        return t;
    }
    // Either kind, by flag, for the tables that run both.
    AiRider& Held(bool v2, const Vec3& at, float yaw) {
        return v2 ? static_cast<AiRider&>(Held<bikeAIv2>(at, yaw)) : static_cast<AiRider&>(Held<bikeAI1>(at, yaw));
    }
    AiRider& Riding(bool v2, const Vec3& at, float yaw) {
        return v2 ? static_cast<AiRider&>(Rider<bikeAIv2>("Rider", at, yaw))
                  : static_cast<AiRider&>(Rider<bikeAI1>("Rider", at, yaw));
    }
    static MotorbikeController& BikeOf(AiRider& a) { return *a.gameObject().GetComponent<MotorbikeController>(); }
    static float Yaw(const AiRider& a) { return a.transform().eulerAngles().y; }
    static void SetYaw(AiRider& a, float y) { a.transform().SetEulerAngles({0, y, 0}); }
    // Frames until the rider's next point check (every fifth counted frame).
    void ToNextCheck(const AiRider& a) {
        do w.frame();
        while (a.count % 5 != 0);
    }
};

TEST(AiRider, SettingsComeFromTheSeededRandomSourceAndRepeat) {
    struct Case {
        const char* kind;
        float topMax;
    };
    for (const Case c : {Case{"bikeAI1", 50}, Case{"bikeAIv2", 55}}) {
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            SmallRoute r;
            r.w.engine().random().Seed(seed);
            SceneObject& o = r.Bike("Rider", {0, 0.5f, 0});
            o.AddComponent(TypeRegistry::Global().Create(c.kind));
            r.w.frame();
            const MotorbikeController& m = RideWorld::Ride(o);
            EXPECT_GE(m.forwardThrottle, 0.68f) << c.kind;
            EXPECT_LE(m.forwardThrottle, 1.1f) << c.kind;
            EXPECT_GE(m.enginePower, 25.0f) << c.kind;
            EXPECT_LE(m.enginePower, 35.0f) << c.kind;
            EXPECT_GE(m.topSpeed, 35.0f) << c.kind;
            EXPECT_LE(m.topSpeed, c.topMax) << c.kind;
        }
    }
    // The same seed rides the same race.
    auto race = [](std::uint64_t seed) {
        RouteWorld r;
        r.w.engine().random().Seed(seed);
        r.Ring(6, 40);
        r.Rider<bikeAI1>("A", {-10, 0.5f, 25}, 60);
        r.Rider<bikeAIv2>("B", {-14, 0.5f, 22}, 60);
        r.Route(10);
        r.run(60.0f);
        return std::pair{r.w.find("A")->transform().position(), r.w.find("B")->transform().position()};
    };
    const auto first = race(7), second = race(7), other = race(8);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_NE(first.first, other.first);
}

TEST(AiRider, CopiesTheRouteValuesAtStartOrAFifthOfASecondLater) {
    SmallRoute r(8.0f, false);
    // Both riders come before the route in scene order: the route still goes out first.
    auto& first = r.Held<bikeAI1>({0, 0.5f, 0}, 0);
    auto& second = r.Rider<bikeAIv2>("Second", {5, 0.5f, 0}, 0);
    AIpts& route = r.Route(8.0f, 1.5f, 2.5f);
    route.turnPoints_offset = 3;
    r.w.frame();
    EXPECT_FLOAT_EQ(second.distanceFindFromPoint, 8.0f) << "at once";
    EXPECT_FLOAT_EQ(second.time_to_recover_MAX, 2.5f);
    EXPECT_FLOAT_EQ(first.distanceFindFromPoint, 25.0f) << "the defaults for the first 0.1 s";
    EXPECT_FLOAT_EQ(first.turnPoints_offset, 7.0f);
    r.w.seconds(0.15f);
    EXPECT_FLOAT_EQ(first.distanceFindFromPoint, 8.0f);
    EXPECT_FLOAT_EQ(first.turnPoints_offset, 3.0f);
    EXPECT_FLOAT_EQ(first.time_to_recover_MIN, 1.5f);
}

TEST(AiRider, ReachingAPointSlowsAndTurnsByTagOrByHeading) {
    struct Case {
        const char* what;
        bool v2;
        std::string tag;
        float riderYaw;
        float steering;   // expected; 0.3 is the value it had
        float throttle = 0.1f;
    };
    const Case cases[] = {
        // Facing west at a point facing east: either way is as long, the tag decides.
        {"bikeAI1 turn_left", false, "turn_left", 270, -1},
        {"bikeAI1 turn_right", false, "turn_right", 270, 1},
        // Already turned past the corner's heading: back the short way.
        {"bikeAI1 turn_left, past the heading", false, "turn_left", 60, 1},
        {"bikeAI1 turn_right, past the heading", false, "turn_right", 130, -1},
        {"bikeAI1 turn_straight keeps its steering", false, "turn_straight", 0, 0.3f},
        {"bikeAI1 untagged keeps its steering", false, "Untagged", 0, 0.3f},
        {"bikeAIv2 heading to the right", true, "turn_left", 0, 1},
        {"bikeAIv2 heading to the left", true, "Untagged", 180, -1},
        {"bikeAIv2 within a degree: no turn, aligned at once", true, "Untagged", 90.5f, 0, 0.8f},
    };
    for (const Case& c : cases) {
        SmallRoute r;
        r.points[0]->SetTag(c.tag);
        AiRider& a = r.Held(c.v2, {0, 0.5f, 25}, c.riderYaw);
        r.w.frame();
        SmallRoute::BikeOf(a).steering = 0.3f;
        r.ToNextCheck(a);
        EXPECT_TRUE(a.check_direction) << c.what;
        EXPECT_EQ(a.index, 1) << c.what;
        EXPECT_FLOAT_EQ(SmallRoute::BikeOf(a).forwardThrottle, c.throttle) << c.what;
        EXPECT_FLOAT_EQ(SmallRoute::BikeOf(a).steering, c.steering) << c.what;
        EXPECT_NEAR(a.distance, 5.0f, 1e-3f) << c.what;
    }
}

TEST(AiRider, AlignedItSnapsOntoThePointsHeadingAndRunsItsChain) {
    for (const bool v2 : {false, true}) {
        SmallRoute r;
        AiRider& a = r.Held(v2, {0, 0.5f, 25}, 30);
        MotorbikeController& m = SmallRoute::BikeOf(a);
        r.w.frame(2);
        r.ToNextCheck(a);
        ASSERT_TRUE(a.check_direction) << v2;
        r.w.frame(5);
        EXPECT_TRUE(a.check_direction) << v2 << ": 60° off, still turning";
        // Nearly there: within the window.
        a.transform().SetEulerAngles({3, 89.7f, 2});
        r.ToNextCheck(a);
        EXPECT_EQ(a.transform().eulerAngles(), Vec3(0, 90, 0)) << v2 << ": pitch and roll cleared";
        EXPECT_FLOAT_EQ(m.steering, 0.0f) << v2;
        EXPECT_FLOAT_EQ(m.forwardThrottle, 0.8f) << v2;
        EXPECT_EQ(a.check_direction, v2) << "bikeAI1 rides on at once, bikeAIv2 only after its chain";
        r.w.seconds(0.32f);
        EXPECT_FLOAT_EQ(m.forwardThrottle, 0.9f) << v2 << ": straight";
        r.w.seconds(0.3f);
        EXPECT_GE(m.forwardThrottle, 0.68f) << v2 << ": straight2's cruising throttle";
        EXPECT_LE(m.forwardThrottle, 1.1f) << v2;
        r.w.seconds(0.25f);
        EXPECT_FALSE(a.check_direction) << v2 << ": straight3";
    }
}

// A rider turning faster than its window per check steps over the window:
// the gap changing sign between two checks counts as aligned, a jump across
// the back (180° away) does not. Gaps are taken the short way round, so a
// point facing north is met from either side of 0/360.
TEST(AiRider, AGapThatChangesSignBetweenChecksCountsAsAligned) {
    struct Case {
        bool v2;
        float pointYaw;
        float before, after;   // rider yaws at two successive checks
        bool aligned;
    };
    const Case cases[] = {
        {false, 90, 92, 88.5f, true},  {false, 90, 95, 93, false}, {true, 90, 100, 80, true},
        {true, 90, 110, 100, false},   {true, 90, 300, 10, false},
        {false, 0, 355, 2, true},      // right turn onto north, over the seam
        {true, 0, 350, 8, true},       {false, 0, 5, 358, true},   // and back the other way
        {false, 0, 340, 359.7f, true}, // within the window across the seam
        {true, 0, 20, 195, false},     // a jump across the back
    };
    for (const Case& c : cases) {
        SmallRoute r;
        r.points[0]->transform().SetEulerAngles({0, c.pointYaw, 0});
        // Reaching the point 30° off its heading on the side of the first gap below.
        const float side = std::remainder(c.before - c.pointYaw, 360.0f) > 0 ? 30.0f : -30.0f;
        AiRider& a = r.Held(c.v2, {0, 0.5f, 25}, c.pointYaw + side);
        r.w.frame();
        r.ToNextCheck(a);
        ASSERT_TRUE(a.check_direction);
        SmallRoute::SetYaw(a, c.before);
        r.ToNextCheck(a);
        ASSERT_NE(SmallRoute::BikeOf(a).forwardThrottle, 0.8f) << c.before;
        SmallRoute::SetYaw(a, c.after);
        r.ToNextCheck(a);
        EXPECT_EQ(SmallRoute::BikeOf(a).forwardThrottle == 0.8f, c.aligned) << c.before << " to " << c.after;
        if (c.aligned) {
            EXPECT_FLOAT_EQ(SmallRoute::Yaw(a), c.pointYaw);
        }
    }
}

// A point reached while still turning for the one before: the sign of the
// gap to the old point says nothing about the new one, so no snap.
TEST(AiRider, APointReachedMidTurnIsNotTakenAsAligned) {
    for (const bool v2 : {false, true}) {
        SmallRoute r;
        AiRider& a = r.Held(v2, {0, 0.5f, 25}, 100);   // 10° past point 0's east
        r.w.frame();
        r.ToNextCheck(a);
        ASSERT_TRUE(a.check_direction);
        r.ToNextCheck(a);
        // On to point 1 (facing south) still facing 100: -80° to go there.
        a.transform().SetPosition({26, 0.5f, 30});
        r.ToNextCheck(a);
        ASSERT_EQ(a.index, 2) << v2;
        r.ToNextCheck(a);
        EXPECT_TRUE(a.check_direction) << v2;
        EXPECT_FLOAT_EQ(SmallRoute::Yaw(a), 100.0f) << v2;
        EXPECT_FLOAT_EQ(SmallRoute::BikeOf(a).forwardThrottle, 0.1f) << v2;
        EXPECT_FLOAT_EQ(SmallRoute::BikeOf(a).steering, 1.0f) << v2 << ": on round to the right";
    }
}

// The chain that speeds a rider up after a turn belongs to that turn. A new
// turn begun while it is still running leaves its steps doing nothing: they
// neither snap the rider onto the new heading nor end the new turn at its
// turning throttle, and the new turn's own chain runs as ever.
TEST(AiRider, ANewTurnLeavesTheLastTurnsChainDoingNothing) {
    struct Case {
        bool v2;
        float reachAfter;   // seconds after the first alignment
    };
    for (const Case c : {Case{false, 0.1f}, Case{true, 0.1f}, Case{true, 0.5f}}) {
        SmallRoute r;
        AiRider& a = r.Held(c.v2, {0, 0.5f, 25}, 89.8f);
        MotorbikeController& m = SmallRoute::BikeOf(a);
        r.w.frame();
        r.ToNextCheck(a);
        ASSERT_FLOAT_EQ(m.forwardThrottle, 0.8f) << "aligned at once";
        r.w.seconds(c.reachAfter);
        a.transform().SetPosition({26, 0.5f, 30});
        r.ToNextCheck(a);
        ASSERT_EQ(a.index, 2);
        ASSERT_FLOAT_EQ(m.forwardThrottle, 0.1f) << c.v2 << " " << c.reachAfter << ": a new turn";
        r.w.seconds(1.5f);
        EXPECT_TRUE(a.check_direction) << c.v2 << " " << c.reachAfter;
        EXPECT_FLOAT_EQ(SmallRoute::Yaw(a), 90.0f) << c.v2 << " " << c.reachAfter << ": no stale snap";
        EXPECT_FLOAT_EQ(m.forwardThrottle, 0.1f) << c.v2 << " " << c.reachAfter;
        EXPECT_FLOAT_EQ(m.steering, 1.0f) << c.v2 << " " << c.reachAfter;
        SmallRoute::SetYaw(a, 179.8f);
        r.ToNextCheck(a);
        EXPECT_FLOAT_EQ(m.forwardThrottle, 0.8f) << c.v2 << " " << c.reachAfter;
        r.w.seconds(1.0f);
        EXPECT_FALSE(a.check_direction) << c.v2 << " " << c.reachAfter;
        EXPECT_FLOAT_EQ(SmallRoute::Yaw(a), 180.0f) << c.v2 << " " << c.reachAfter;
        EXPECT_GE(m.forwardThrottle, 0.68f) << c.v2 << " " << c.reachAfter << ": cruising again";
        EXPECT_LE(m.forwardThrottle, 1.1f) << c.v2 << " " << c.reachAfter;
    }
}

// At the end of a lap the target wraps to point 0; the point just reached is
// the last one, and the turn and the alignment follow it.
TEST(AiRider, TheLastPointOfALapTurnsAndAlignsLikeAnyOther) {
    SmallRoute r;
    auto& a = r.Held<bikeAIv2>({30, 0.5f, 4}, 180);
    a.index = 2;
    r.w.frame();
    r.ToNextCheck(a);
    EXPECT_EQ(a.index, 0);
    ASSERT_TRUE(a.check_direction);
    EXPECT_FLOAT_EQ(SmallRoute::BikeOf(a).steering, 1.0f) << "180 to 270 is a right turn";
    SmallRoute::SetYaw(a, 268);
    r.ToNextCheck(a);
    EXPECT_FLOAT_EQ(SmallRoute::Yaw(a), 270.0f);
    EXPECT_FLOAT_EQ(SmallRoute::BikeOf(a).forwardThrottle, 0.8f);
}

TEST(AiRider, NoRouteOrAGoneRouteMeansNothingToRideAndAShorterRouteWraps) {
    {
        RouteWorld r;   // no route at all
        auto& a = r.Rider<bikeAIv2>("Rider", {0, 0.5f, 0}, 0);
        r.w.frame(30);
        EXPECT_EQ(a.count, 0);
        EXPECT_EQ(a.index, 0);
    }
    {
        SmallRoute r;
        auto& a = r.Held<bikeAI1>({0, 0.5f, 0}, 0);
        r.w.frame(10);
        ASSERT_GT(a.count, 0);
        for (const ObjectRef& p : r.points) r.w.scene().Destroy(*p);
        r.w.frame();   // they go at the end of this frame
        const int counted = a.count;
        r.w.frame(10);
        EXPECT_EQ(a.count, counted) << "the route's points are gone";
    }
    {
        SmallRoute r;
        auto& a = r.Held<bikeAIv2>({0, 0.5f, 0}, 0);
        a.index = 7;
        r.w.frame();
        EXPECT_EQ(a.index, 1) << "7 into a route of 3";
    }
}

// The route lives for the process: the next scene's riders must copy that
// scene's route, never the one left behind by the last.
TEST(AiRider, ANewScenesRidersRideItsOwnRouteNotTheLastOne) {
    SmallRoute r(8.0f);
    r.Held<bikeAI1>({0, 0.5f, 0}, 0);
    r.w.frame(10);
    ASSERT_EQ(AIpts::size, 3);

    r.w.engine().scenes().NewEmptyScene("NextLevel");
    SceneObject& road = r.w.make("Road");
    road.transform().SetPosition({0, -0.5f, 0});
    road.AddComponent<BoxCollider>()->size = {400, 1, 400};
    SceneObject& rider = r.Bike("Rider", {0, 0.5f, 0});
    auto* a = rider.AddComponent<bikeAIv2>();   // before its route in scene order
    SceneObject& far = r.w.make("Far");
    far.transform().SetPosition({0, 0.5f, 100});
    SceneObject& back = r.w.make("Back");
    back.transform().SetPosition({0, 0.5f, -100});
    auto* route = r.w.make("Route").AddComponent<AIpts>();
    route->distanceFindFromPoint = 20;
    route->AI_points_give = {far.ref(), back.ref()};
    r.w.frame();
    EXPECT_FLOAT_EQ(a->distanceFindFromPoint, 20.0f);
    EXPECT_EQ(AIpts::size, 2);
    r.w.frame(4);
    EXPECT_NEAR(a->distance, 100.0f, 1.0f) << "measured to this scene's first point";
}

TEST(AiRider, ARiderThatStopsMakingProgressIsTurnedOutOfTrouble) {
    {
        SmallRoute r;
        auto& a = r.Held<bikeAIv2>({0, 0.5f, 0}, 30);
        r.w.frame(100);
        EXPECT_FLOAT_EQ(SmallRoute::Yaw(a), 30) << "10 units from its first sample: moving";
        r.w.frame(100);
        EXPECT_NEAR(SmallRoute::Yaw(a), 300, 1e-3f) << "turned 90° left";
    }
    {
        SmallRoute r;
        auto& a = r.Held<bikeAI1>({0, 0.5f, 0}, 30);
        r.w.frame(300);
        EXPECT_NEAR(SmallRoute::Yaw(a), 110, 1e-3f) << "first stuck: 80° right";
        EXPECT_EQ(a.flag_vold, 1);
        r.w.frame(150);
        EXPECT_EQ(a.flag_vold, 2);
        // Re-aimed at its target, give or take the offset, and again after each recovery delay.
        const Vec3 to = a.transform().InverseTransformPoint(r.points[0]->transform().position());
        EXPECT_GT(to.z, 0.0f);
        EXPECT_LT(std::abs(to.x), 8.0f);
        SmallRoute::SetYaw(a, 200);
        r.w.seconds(2.6f);
        EXPECT_NE(SmallRoute::Yaw(a), 200.0f) << "the re-aim repeats";
    }
    {
        SmallRoute r;
        auto& a = r.Held<bikeAI1>({0, 0.5f, 0}, 30);
        r.w.frame();
        SmallRoute::BikeOf(a).forwardThrottle = 0;
        r.w.frame(600);
        EXPECT_EQ(a.flag_vold, 0) << "with the throttle off it never reacts";
        EXPECT_FLOAT_EQ(SmallRoute::Yaw(a), 30);
    }
}

TEST(AiRider, FramesOfAWorldHeldStillAreNotCountedAsNoProgress) {
    // The brief before GO! holds the world at time scale 0 for as long as the
    // player reads it; a rider must not be turned aside for standing still then.
    for (const bool v2 : {false, true}) {
        SmallRoute r;
        AiRider& a = r.Held(v2, {0, 0.5f, 0}, 30);
        r.w.engine().SetTimeScale(0);
        r.w.frame(600);
        EXPECT_EQ(a.count, 0) << v2;
        EXPECT_FLOAT_EQ(SmallRoute::Yaw(a), 30) << v2;
        r.w.engine().SetTimeScale(1);
        r.w.frame(100);
        EXPECT_EQ(a.count, 100) << v2 << ": counting again once time runs";
    }
}

TEST(AiRider, ARiderAgainstAWallGetsAwayFromIt) {
    for (const bool v2 : {false, true}) {
        SmallRoute r(8.0f);
        SceneObject& wall = r.w.make("Wall");
        wall.transform().SetPosition({5, 1.5f, 0});
        wall.AddComponent<BoxCollider>()->size = {1, 3, 40};
        // Riding east: the first progress sample, 10 units north of the start, is off to the side.
        AiRider& a = r.Riding(v2, {-20, 0.5f, 0}, 90);
        Vec3 hit{0};
        r.run(15.0f, [&] {
            if (hit == Vec3(0) && a.transform().position().x > 2.0f) hit = a.transform().position();
        });
        ASSERT_NE(hit, Vec3(0)) << v2 << ": rode into the wall";
        EXPECT_GT(glm::distance(a.transform().position(), hit), 8.0f) << v2 << ": and away again";
        EXPECT_GT(a.transform().up().y, 0.99f) << v2;
    }
}

}  // namespace
}  // namespace rm::test
