// Enemy cars: what a ram takes by level, enemy and speed; burning; one
// defeat each, the stop and the removal; the win point revealed by level 1's
// emptying hit and by the defeat counts of the other levels.
#include <gtest/gtest.h>

#include <cmath>

#include "game/objectives/enemy_health.h"
#include "game/objectives/win_point_lift.h"
#include "platform/hud/hud_image.h"
#include "platform/scene/camera.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace rm {
namespace {

using test::ObjectivesWorld;

// The player's enemyhealth component is driven by trigger entries with tagged enemies, and the
// results are read from bar fills, fires, car bodies, the shared defeat count and the lift's
// camera. EnemyWorld wires a full set of slots for a given level, and a level and enemy number
// together select one slot. Rams lower that slot's bar, an emptied bar leads to a defeat, and the
// defeat count or level 1's own rule reveals the win point. Speed has to be set before ramming
// because it affects the damage. Delayed removals are checked by advancing time and counting the
// scheduler's pending calls.
constexpr int kSlots = 24;

// The player with the enemy behaviour, 24 health bars and fires, 23 enemy
// cars, one enemy of each number, and the win point's lift.
struct EnemyWorld : ObjectivesWorld {
    SceneObject& player = body("Player", "myCar");
    SceneObject& liftCam = make("LiftCam");
    enemyhealth* enemies = nullptr;
    SceneObject* enemy[6] = {};

    explicit EnemyWorld(int level) : ObjectivesWorld(level) {
        enemies = player.AddComponent<enemyhealth>();
        for (int s = 0; s < kSlots; ++s) {
            SceneObject& b = make("Bar" + std::to_string(s));
            b.AddComponent<Image>();
            enemies->barfilling.push_back(&b);
            SceneObject& f = make("Fire" + std::to_string(s));
            f.SetActive(false);
            enemies->fire.push_back(&f);
            // Slot 0 has a bar and a fire but no car, so the car of slot s is at cars[s - 1]. Slot
            // 6, for example, uses cars[5].
            if (s >= 1) enemies->cars.push_back(&body("Car" + std::to_string(s)));
        }
        // enemy[0] stays null so that the index equals the number in the tag.
        for (int n = 1; n <= 5; ++n) enemy[n] = &make("Enemy" + std::to_string(n), "enemy" + std::to_string(n));
        SceneObject& point = make("WinPoint");
        liftCam.AddComponent<Camera>();
        auto* lift = point.AddComponent<moveup>();
        lift->camer = &liftCam;
        lift->win = &make("Win", "Untagged", &point);
        enemies->player = &player;
        enemies->winpoint = &point;
        // The first frame runs with the lift's camera on. Switching it off afterwards gives
        // revealed() a known starting point: it turns true only when something switches the camera
        // on again.
        w.frame();
        liftCam.SetActive(false);
    }
    // A speed reading exactly as given.
    void speed(float reading) {
        // Dividing by 2.7 and multiplying back can miss the reading by a rounding step. The loops
        // nudge the velocity up and then down one float at a time, ending at a product no greater
        // than the reading. Without this, the row at exactly 40 could land just above it and count
        // as fast.
        float v = reading / 2.7f;
        while (v * 2.7f < reading) v = std::nextafter(v, 1e9f);
        while (v * 2.7f > reading) v = std::nextafter(v, 0.0f);
        player.GetComponent<RigidBody>()->SetVelocity(Vec3(0, 0, v));
    }
    void ram(int n, int times = 1) {
        for (int i = 0; i < times; ++i) enter(player, *enemy[n]);
    }
    float fill(int slot) { return enemies->barfilling[static_cast<std::size_t>(slot)]->GetComponent<Image>()->fillAmount; }
    bool revealed() { return liftCam.activeSelf(); }
};

TEST(Enemies, RamsNeededAndWhatEachTakesByLevelEnemyAndSpeed) {
    struct Case {
        int level, enemy, slot;
        float speed;
        float afterOne;
        int toDefeat;
    };
    const Case cases[] = {
        {5, 1, 5, 40, 0.75f, 4},   // exactly 40 is slow
        {5, 1, 5, 40.5f, 0.667f, 4},  // three fast hits leave a sliver
        {2, 2, 2, 60, 0.667f, 4},  {4, 1, 3, 60, 0.67f, 4},  {4, 2, 4, 20, 0.75f, 4},
        {10, 3, 17, 20, 0.667f, 4}, {10, 3, 17, 80, 0.667f, 4},
        {12, 4, 22, 80, 0.75f, 4},  // enemy 4 loses less to a fast hit than to a slow one
        {12, 4, 22, 20, 0.667f, 4}, {12, 5, 23, 80, 0.5f, 2},    {8, 4, 14, 20, 0.75f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " enemy " << c.enemy << " speed " << c.speed);
        EnemyWorld e(c.level);
        e.speed(c.speed);
        e.ram(c.enemy);
        EXPECT_NEAR(e.fill(c.slot), c.afterOne, 1e-3f);
        // One ram is already done and the last is kept for later, hence the minus 2. A row that
        // needs 2 rams adds none here.
        e.ram(c.enemy, c.toDefeat - 2);
        EXPECT_GT(e.fill(c.slot), 0.0f);
        EXPECT_EQ(e.g().enemy, 0);
        e.ram(c.enemy);
        // At 0.333 a hit, three hits leave about 0.001 and the fourth would go below zero, so the
        // exact comparison also shows that the bar stops at 0.
        EXPECT_EQ(e.fill(c.slot), 0.0f);
        EXPECT_EQ(e.g().enemy, 1);
    }
}

TEST(Enemies, OnlyTheLevelsOwnEnemiesTakeDamage) {
    struct Case {
        int level, enemy;
    };
    const Case cases[] = {{1, 2}, {2, 3}, {3, 1}, {6, 1}, {8, 5}, {11, 1}};
    for (const Case& c : cases) {
        EnemyWorld e(c.level);
        // Six rams would empty any bar in the damage table above, so a full bar means the enemy
        // was ignored, not merely hurt a little.
        e.ram(c.enemy, 6);
        for (int s = 0; s < kSlots; ++s) EXPECT_EQ(e.fill(s), 1.0f) << "level " << c.level << " slot " << s;
        EXPECT_EQ(e.g().enemy, 0);
    }
}

TEST(Enemies, BurnBelowTheLevelsThreshold) {
    struct Case {
        int level, enemy, slot;
        int hitsBeforeFire;  // slow hits that leave it unburnt
    };
    // Level 2's 0.3 burns at 0.25; level 4's 0.25 waits for the empty bar.
    const Case cases[] = {{2, 1, 1, 2}, {4, 1, 3, 3}, {12, 3, 21, 2}, {12, 2, 20, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " enemy " << c.enemy);
        EnemyWorld e(c.level);
        e.speed(10);
        e.ram(c.enemy, c.hitsBeforeFire);
        // The frame lets the component's per-frame work see the new fill before the fire is looked
        // at.
        e.w.frame();
        EXPECT_FALSE(e.enemies->fire[static_cast<std::size_t>(c.slot)]->activeSelf());
        e.ram(c.enemy);
        e.w.frame();
        EXPECT_TRUE(e.enemies->fire[static_cast<std::size_t>(c.slot)]->activeSelf());
    }
}

TEST(Enemies, ADefeatStopsTheCarCountsOnceAndRemovesItThreeSecondsLater) {
    EnemyWorld e(5);
    e.speed(10);
    e.ram(2, 4);
    // The pointer is taken before the removal and read after it, which works because removal
    // switches the car off and does not destroy it.
    SceneObject* car = e.enemies->cars[5].get();  // slot 6
    EXPECT_TRUE(ObjectivesWorld::kinematic(*car));
    EXPECT_TRUE(e.enemies->check1);
    // Rams on an empty bar must neither raise the count again nor leave another removal waiting,
    // which the final check for pending calls would catch.
    e.ram(2, 3);
    EXPECT_EQ(e.fill(6), 0.0f);
    EXPECT_EQ(e.g().enemy, 1);
    // 2.9 s and then 0.2 s more bracket the three-second delay from both sides.
    e.w.seconds(2.9f);
    EXPECT_TRUE(car->activeSelf());
    e.w.seconds(0.2f);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(e.w.engine().scheduler().pendingCalls(), 0u);
}

TEST(Enemies, LevelOneRevealsTheWinPointOnTheHitThatEmptiesTheBar) {
    EnemyWorld e(1);
    e.speed(10);
    e.ram(1, 3);
    EXPECT_FALSE(e.revealed());
    e.ram(1);
    EXPECT_TRUE(e.revealed());
    // Level 1 reveals the win point straight from the emptying hit, without adding to the defeat
    // count.
    EXPECT_EQ(e.g().enemy, 0);
    EXPECT_FALSE(e.enemies->check);
    // The lift is on its way down already: a later emptying hit plays its
    // shot no second time.
    e.liftCam.SetActive(false);
    e.ram(1);
    EXPECT_FALSE(e.revealed());
    e.w.seconds(3.5f);
    EXPECT_EQ(e.w.engine().scheduler().pendingCalls(), 0u);  // no removal in level 1
}

TEST(Enemies, DefeatCountsRevealTheWinPointOnAnyLaterEntry) {
    struct Case {
        int level, defeats;
    };
    const Case cases[] = {{2, 2}, {3, 2}, {4, 2}, {5, 3}, {7, 3}, {8, 4}, {10, 4}, {12, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        EnemyWorld e(c.level);
        SceneObject& stranger = e.make("Stranger");
        // The stranger carries no enemy tag, so the entry itself does no damage. The count is set
        // by hand to one below, exactly at and one above the level's number, and only the exact
        // match reveals the win point.
        e.g().enemy = c.defeats - 1;
        ObjectivesWorld::enter(e.player, stranger);
        EXPECT_FALSE(e.revealed());
        e.g().enemy = c.defeats;
        ObjectivesWorld::enter(e.player, stranger);
        EXPECT_TRUE(e.revealed());
        e.g().enemy = c.defeats + 1;
        // The camera goes off again so that only a fresh reveal could turn revealed() true.
        e.liftCam.SetActive(false);
        ObjectivesWorld::enter(e.player, stranger);
        EXPECT_FALSE(e.revealed());
    }
    // Level 11 has no defeat count that reveals the point, even at 5, the highest number here that
    // works at another level.
    EnemyWorld none(11);
    none.g().enemy = 5;
    ObjectivesWorld::enter(none.player, none.make("Stranger"));
    EXPECT_FALSE(none.revealed());
}

TEST(Enemies, ShortListsLeaveTheirStepsUndone) {
    // This uses the plain fixture, so the bar, fire and car lists are empty and no win point is
    // set. Enemy 5 in level 12 would normally use slot 23.
    ObjectivesWorld w(12);
    SceneObject& player = w.body("Player", "myCar");
    player.AddComponent<enemyhealth>();
    w.w.frame();
    SceneObject& foe = w.make("Foe", "enemy5");
    for (int i = 0; i < 5; ++i) ObjectivesWorld::enter(player, foe);
    // The delayed steps are called by name, as the scheduler would reach them, so each one has to
    // cope with a missing slot by itself.
    for (const char* op : {"wait", "wait1", "wait2", "wait3", "wait4"}) w.w.call("Player", op);
    w.w.frame();
    EXPECT_EQ(w.g().enemy, 0);
}

}  // namespace
}  // namespace rm
