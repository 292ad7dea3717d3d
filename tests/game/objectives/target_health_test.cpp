// The target's bar on the HUD: the car last hurt, else the nearest still to
// beat; hidden with none left or once the run is decided.
#include <gtest/gtest.h>

#include "game/objectives/enemy_health.h"
#include "game/objectives/target_health.h"
#include "platform/hud/hud_image.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace rm {
namespace {

using test::ObjectivesWorld;

// Three enemy cars 10, 20 and 30 units ahead of the player, each with its
// bar over the roof, and the HUD item with its bar.
struct TargetWorld : ObjectivesWorld {
    SceneObject& player = make("Player", "myCar");
    SceneObject& hud = make("Target");
    SceneObject& fill = make("Fill", "Untagged", &hud);
    SceneObject* cars[3] = {};
    TargetHealth* shown = nullptr;

    TargetWorld() : ObjectivesWorld(2) {
        auto* health = player.AddComponent<enemyhealth>();
        for (int i = 0; i < 3; ++i) {
            cars[i] = &make("Car" + std::to_string(i));
            cars[i]->transform().SetPosition(Vec3(0, 0, 10.0f * (i + 1)));
            SceneObject& bar = make("Bar", "Untagged", cars[i]);
            bar.AddComponent<Image>()->fillAmount = 1;
            health->barfilling.push_back(&bar);
        }
        fill.AddComponent<ClippedSprite>();
        shown = hud.AddComponent<TargetHealth>();
        shown->enemies = &player;
        shown->fill = &fill;
        w.frame();
        w.frame();
    }
    void setFill(int i, float f) { cars[i]->transform().Find("Bar")->gameObject().GetComponent<Image>()->fillAmount = f; }
    float hudFill() { return fill.GetComponent<ClippedSprite>()->clipWidth(); }
};

TEST(TargetHealth, ShowsTheCarLastHurtElseTheNearestStillToBeat) {
    TargetWorld t;
    // No hit yet: the nearest.
    EXPECT_EQ(t.shown->target, 0);
    EXPECT_TRUE(t.fill.activeSelf());
    EXPECT_FLOAT_EQ(t.hudFill(), 1.0f);
    // A hit on the far car makes it the target, though another is nearer.
    t.setFill(2, 0.75f);
    t.w.frame();
    EXPECT_EQ(t.shown->target, 2);
    EXPECT_FLOAT_EQ(t.hudFill(), 0.75f);
    // Beaten: the nearest still to beat.
    t.setFill(2, 0);
    t.w.frame();
    EXPECT_EQ(t.shown->target, 0);
    // A car taken off the road counts no more; with none left the bar goes.
    t.cars[0]->SetActive(false);
    t.w.frame();
    EXPECT_EQ(t.shown->target, 1);
    t.setFill(1, 0);
    t.w.frame();
    EXPECT_EQ(t.shown->target, -1);
    EXPECT_FALSE(t.fill.activeSelf());
}

TEST(TargetHealth, HiddenOnceTheRunIsDecided) {
    struct Case {
        const char* what;
        bool GameManager::*flag;
    };
    const Case cases[] = {{"won", &GameManager::gamewin},
                          {"lost", &GameManager::gameover},
                          {"out of time", &GameManager::time}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetWorld t;
        EXPECT_TRUE(t.fill.activeSelf());
        t.g().*c.flag = true;
        t.w.frame();
        EXPECT_FALSE(t.fill.activeSelf());
    }
    // Without enemies to read, nothing shows.
    TargetWorld t;
    t.shown->enemies.reset();
    t.w.frame();
    EXPECT_FALSE(t.fill.activeSelf());
}

}  // namespace
}  // namespace rm
