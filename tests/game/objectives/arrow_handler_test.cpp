// Guidance arrows: which arrow turns toward which goal by level and stage,
// and when none turns.
#include <gtest/gtest.h>

#include "game/objectives/arrow_handler.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

// Each test builds a small scene, sets the level, stage, mode and flags in the shared game state,
// runs a frame and compares the arrows' rotations. The handler sits on the vehicle and turns one
// of two arrows found elsewhere in the scene, so a test checks both the arrow that should turn and
// the one that should not. ArrowWorld supplies a state in which the handler is free to act, and
// the tests then change the goal or take away one condition. The last test drives ArrowLookAt
// alone, which faces one given point.
constexpr const char* kGoals[] = {"Collider1",  "Collider2",  "Level3",     "Level4",     "Level5",
                                  "Collider9",  "Level6",     "Level7",     "Level8",     "Collider81",
                                  "Collider82", "Collider13", "Collider14", "Collider15", "Collider16",
                                  "Collider17"};

// Two arrows at the origin and every goal in its own direction.
struct ArrowWorld {
    TestWorld w;
    SceneObject* pointer1;
    SceneObject* pointerArrow;
    ArrowHandler* handler;
    ArrowWorld() {
        pointer1 = &w.make("1");
        pointerArrow = &w.make("Arrow");
        // The 16 goals lie on a circle of radius 10, 0.35 rad apart. The last sits at 15 * 0.35 =
        // 5.25 rad, short of a full turn of 6.28, so no two goals share a direction.
        for (std::size_t i = 0; i < std::size(kGoals); ++i) {
            const float angle = static_cast<float>(i) * 0.35f;
            w.make(kGoals[i]).transform().SetPosition(Vec3(std::sin(angle), 0, std::cos(angle)) * 10.0f);
        }
        SceneObject& vehicle = w.make("Vehicle");
        SceneObject& own = w.make("OwnArrow", &vehicle);
        handler = vehicle.AddComponent<ArrowHandler>();
        handler->arrow = &own;
        // Mode 1 with the clock enabled is the state in which the handler turns arrows.
        // TurnsNothingOutsideItsConditions starts from here.
        w.game().i_GameMode = 1;
        w.game().b_IsTimeEnable = true;
    }
    // Whether the object's forward axis points at the goal.
    bool facing(SceneObject* pointer, const char* goal) {
        const Vec3 to = glm::normalize(w.find(goal)->transform().position() - pointer->transform().position());
        // A dot product above 0.9999 allows about 0.8 degrees of error. Neighbouring goals are 20
        // degrees apart (cosine 0.94), so facing one cannot pass for facing the next.
        return glm::dot(pointer->transform().forward(), to) > 0.9999f;
    }
};

TEST(ArrowHandler, PointsAtTheGoalOfTheLevelAndStage) {
    struct Case {
        int level;
        int stage;
        bool flag;
        bool arrowObject;  // "Arrow", else "1"
        const char* goal;
    };
    // Level 5 picks its goal and its arrow by the flag, while levels 8 and 9 pick the goal by
    // stage. Level 9's last row is stage 7, not 4.
    const Case cases[] = {
        {1, 1, false, false, "Collider1"},   {2, 1, false, false, "Collider2"},   {3, 1, false, false, "Level3"},
        {4, 1, false, false, "Level4"},      {5, 1, false, false, "Level5"},      {5, 1, true, true, "Collider9"},
        {6, 1, false, false, "Level6"},      {7, 1, false, false, "Level7"},      {8, 1, false, false, "Level8"},
        {8, 2, false, false, "Collider81"},  {8, 3, false, false, "Collider82"},  {9, 1, false, true, "Collider13"},
        {9, 2, false, true, "Collider14"},   {9, 3, false, true, "Collider15"},   {9, 7, false, true, "Collider16"},
        {10, 1, false, true, "Collider17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " stage " << c.stage << " flag " << c.flag);
        // A new world for each row leaves both arrows unturned, which the exact identity check on
        // the idle arrow relies on.
        ArrowWorld a;
        a.w.game().i_CurrentLevel = c.level;
        a.w.game().i = c.stage;
        a.w.game().ARROW = c.flag;
        a.w.frame();
        SceneObject* turned = c.arrowObject ? a.pointerArrow : a.pointer1;
        SceneObject* still = c.arrowObject ? a.pointer1 : a.pointerArrow;
        EXPECT_TRUE(a.facing(turned, c.goal));
        EXPECT_EQ(still->transform().rotation(), Quat(1, 0, 0, 0));
    }
}

TEST(ArrowHandler, LevelOnesArrowTurnsToTheLiftOnceTheRedCarIsGone) {
    ArrowWorld a;
    SceneObject& lift = a.w.make("wining");
    // The lift lies behind and to the left, while Collider1 is straight ahead at (0, 0, 10), so a
    // turn left over from the first goal cannot satisfy the second check.
    lift.transform().SetPosition(Vec3(-10, 0, -3));
    a.w.game().i_CurrentLevel = 1;
    a.w.frame();
    EXPECT_TRUE(a.facing(a.pointer1, "Collider1"));
    a.w.find("Collider1")->SetActive(false);
    a.w.frame();
    EXPECT_TRUE(a.facing(a.pointer1, "wining"));
    // Nowhere to point: the arrow keeps its last turn.
    lift.SetActive(false);
    const Quat last = a.pointer1->transform().rotation();
    a.w.frame();
    EXPECT_EQ(a.pointer1->transform().rotation(), last);
}

TEST(ArrowHandler, TurnsNothingOutsideItsConditions) {
    struct Case {
        const char* name;
        int level, mode;
        bool timeRuns, ownArrowOn;
    };
    // Each row breaks one condition and keeps the others met, so every condition is shown to stop
    // the turning by itself.
    for (const Case c : {Case{"level 11", 11, 1, true, true}, Case{"free ride", 1, 2, true, true},
                         Case{"clock off", 1, 1, false, true}, Case{"own arrow off", 1, 1, true, false}}) {
        SCOPED_TRACE(c.name);
        ArrowWorld a;
        a.w.game().i_CurrentLevel = c.level;
        a.w.game().i_GameMode = c.mode;
        a.w.game().b_IsTimeEnable = c.timeRuns;
        a.handler->arrow->SetActive(c.ownArrowOn);
        a.w.frame();
        EXPECT_EQ(a.pointer1->transform().rotation(), Quat(1, 0, 0, 0));
        EXPECT_EQ(a.pointerArrow->transform().rotation(), Quat(1, 0, 0, 0));
    }
}

TEST(ArrowHandler, OwnArrowOnButUnderASwitchedOffParentStillCounts) {
    ArrowWorld a;
    // Level 2's goal stands 0.35 rad off the arrow's starting direction, so a handler that still
    // ran would visibly change the rotation.
    a.w.game().i_CurrentLevel = 2;
    a.handler->arrow->transform().parent()->gameObject().SetActive(false);
    a.handler->arrow->SetActive(true);
    // The behaviour sits on the switched-off vehicle, so it does not run at all.
    a.w.frame();
    EXPECT_EQ(a.pointer1->transform().rotation(), Quat(1, 0, 0, 0));
}

TEST(ArrowLookAt, FacesItsPointAndKeepsTheLastTurnOnceItIsGone) {
    TestWorld w;
    SceneObject& point = w.make("Point");
    point.transform().SetPosition(Vec3(5, 0, 5));
    SceneObject& arrow = w.make("Arrow");
    arrow.AddComponent<ArrowLookAt>()->point = &point;
    w.frame();
    EXPECT_GT(glm::dot(arrow.transform().forward(), glm::normalize(Vec3(1, 0, 1))), 0.9999f);
    point.transform().SetPosition(Vec3(-5, 0, 0));
    w.frame();
    const Quat last = arrow.transform().rotation();
    EXPECT_GT(glm::dot(arrow.transform().forward(), Vec3(-1, 0, 0)), 0.9999f);
    // The saved rotation faces -x, so falling back to the identity after the point is destroyed
    // would fail the exact comparison. Three frames check that the turn holds beyond the first
    // one.
    w.scene().Destroy(point);
    w.frame(3);
    EXPECT_EQ(arrow.transform().rotation(), last);
}

}  // namespace
}  // namespace rm
