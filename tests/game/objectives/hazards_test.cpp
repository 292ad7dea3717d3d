// The ways a run is lost to hazards: the ramming car's rams, the vehicle's
// own health against hazards with its collision and fire deaths, the jump
// pads, the chaser; and what pushes the vehicle about.
#include <gtest/gtest.h>

#include "game/objectives/chaser.h"
#include "game/objectives/hazard_damage.h"
#include "game/objectives/knock_back.h"
#include "game/objectives/ramming_car.h"
#include "platform/hud/hud_image.h"
#include "platform/media/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/vehicles/car_controller.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace rm {
namespace {

using test::ObjectivesWorld;

// Three worlds of hazards are checked here: a car that rams the player, the vehicle's own hazard
// health, and a chaser on foot, followed by the pads that push or slow the vehicle. Contacts are
// injected through the fixture's enter and hit helpers, for trigger and solid contact, and time is
// then advanced so that delayed losses and dialogs fall due. The results are read from shared game
// state such as gameover, popcheck and the count of interstitials. Many tests repeat a contact
// after the loss, because a lost run must ask for its dialog once only.
struct RamWorld : ObjectivesWorld {
    SceneObject& player = body("Player", "myCar");
    SceneObject& rammer = body("Rammer");
    SceneObject& bar = make("HealthBar");
    PlayerHealth* health = nullptr;

    explicit RamWorld(int level) : ObjectivesWorld(level) {
        bar.AddComponent<ClippedSprite>();
        rammer.AddComponent<CarController>();
        rammer.AddComponent<RammingDriver>();
        health = rammer.AddComponent<PlayerHealth>();
        health->bar = &bar;
        health->aicar = &rammer;
        w.frame();
    }
    // Speed readings are velocity times 2.7, so the reading is divided back here.
    void rammerSpeed(float reading) { rammer.GetComponent<RigidBody>()->SetVelocity(Vec3(0, 0, reading / 2.7f)); }
    // Returns the number of the ram that ended the run, or -1 if 40 were not enough, so a run that
    // is never lost fails the comparison instead of looping forever.
    int ramsToGameOver() {
        for (int n = 1; n <= 40; ++n) {
            enter(rammer, player);
            if (g().gameover) return n;
        }
        return -1;
    }
};

TEST(RammingCar, RamsToGameOverByLevelAndSpeed) {
    struct Case {
        int level;
        float speed;
        int rams;
    };
    // 32-bit health falling by repeated subtraction: five rams of 0.2 leave a
    // sliver, so the sixth ends it; ten of 0.1 end it on the tenth.
    const Case cases[] = {{1, 50, 6}, {7, 20, 10}, {8, 50, 8}, {12, 30, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " speed " << c.speed);
        RamWorld r(c.level);
        r.rammerSpeed(c.speed);
        EXPECT_EQ(r.ramsToGameOver(), c.rams);
        EXPECT_EQ(r.g().popcheck, 1);
        EXPECT_NEAR(r.bar.GetComponent<ClippedSprite>()->clipWidth(), r.g().barfilling, 1e-6f);
        EXPECT_FALSE(r.pauseEnabled());
        // One more ram after the loss, and then enough time for the interstitial: the count must
        // still be one.
        r.enter(r.rammer, r.player);
        r.w.seconds(0.6f);
        EXPECT_EQ(r.interstitials(), 1);
    }
}

TEST(RammingCar, OnlyThePlayerIsHurtAndAWonRunIsNotLost) {
    RamWorld r(3);
    r.rammerSpeed(50);
    SceneObject& other = r.make("Traffic", "TrafficCar");
    for (int i = 0; i < 8; ++i) r.enter(r.rammer, other);
    EXPECT_EQ(r.g().barfilling, 1.0f);
    // With the win already recorded, rams still drain the health to zero or below, but they
    // neither set gameover nor ask for the dialog.
    r.g().gamewin = true;
    for (int i = 0; i < 8; ++i) r.enter(r.rammer, r.player);
    EXPECT_LE(r.g().barfilling, 0.0f);
    EXPECT_FALSE(r.g().gameover);
    EXPECT_EQ(r.g().popcheck, 0);
}

TEST(RammingCar, ItsDriverSitsOutOnlyWhileTheCarIsHeld) {
    RamWorld r(2);
    auto* driver = r.rammer.GetComponent<RammingDriver>();
    r.w.frame();
    EXPECT_TRUE(driver->enabled());  // at rest, and free to start
    // The driver follows the body's kinematic flag and not its speed. If standing still switched
    // it off, a car at rest could never start.
    r.rammer.GetComponent<RigidBody>()->SetKinematic(true);
    r.w.frame();
    EXPECT_FALSE(driver->enabled());
    r.rammer.GetComponent<RigidBody>()->SetKinematic(false);
    r.w.frame();
    EXPECT_TRUE(driver->enabled());
}

TEST(RammingCar, AfterAHitItBacksOffForItsTimeThenChargesAgain) {
    struct Case {
        float backOff;
        const char* hitBy;  // what touches the car
        bool reverses;
    };
    // Reversing needs both a back-off time above zero and contact with the player. The other two
    // rows each drop one of these and must keep charging.
    const Case cases[] = {{1.0f, "Player", true}, {0.0f, "Player", false}, {1.0f, "Traffic", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hitBy << " back-off " << c.backOff);
        RamWorld r(12);
        SceneObject& traffic = r.body("Traffic");
        auto* driver = r.rammer.GetComponent<RammingDriver>();
        auto* car = r.rammer.GetComponent<CarController>();
        driver->backOff = c.backOff;
        r.w.seconds(0.1f);
        EXPECT_EQ(car->throttleInput, 1.0f);
        ObjectivesWorld::hit(r.rammer, std::string(c.hitBy) == "Player" ? r.player : traffic);
        // Half a second falls inside the 1 s back-off. The further 0.6 s makes 1.1 s, just past
        // its end, when the car must be charging again.
        r.w.seconds(0.5f);
        // Full brake with no throttle is how the driver reverses.
        EXPECT_EQ(car->brakeInput, c.reverses ? 1.0f : 0.0f);
        EXPECT_EQ(car->throttleInput, c.reverses ? 0.0f : 1.0f);
        r.w.seconds(0.6f);
        EXPECT_EQ(car->brakeInput, 0.0f);
        EXPECT_EQ(car->throttleInput, 1.0f);
    }
}

TEST(RammingCar, ItChargesWhatIsAheadTurnsTightAndBacksRoundWhatIsCloseBeside) {
    struct Case {
        const char* where;
        Vec3 target;  // the rammer stands at the origin facing +z
        float throttle, brake, steer;
    };
    // The far targets are over 40 units away and the close ones between 6 and 9. A target at (40,
    // 0, 10) is 76 degrees to the right, which gives full steering at 0.3 throttle. One at (1, 0,
    // 8) is only 7 degrees off, which gives 0.24 steering at full throttle. For close targets
    // beside or behind, the steering sign is reversed, because backing with the wheels to the left
    // swings the nose to the right.
    const Case cases[] = {
        {"far ahead", {0, 0, 40}, 1.0f, 0.0f, 0.0f},
        {"far off to the right", {40, 0, 10}, 0.3f, 0.0f, 1.0f},
        {"far behind on the left", {-10, 0, -40}, 0.3f, 0.0f, -1.0f},
        {"close ahead", {1, 0, 8}, 1.0f, 0.0f, 0.24f},
        {"close on the right", {6, 0, 2}, 0.0f, 1.0f, -1.0f},
        {"close behind on the left", {-2, 0, -6}, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        RamWorld r(12);
        r.player.transform().SetPosition(c.target);
        // The run is kept to 0.1 s so that the rammer hardly moves and the angles in the table
        // still hold.
        r.w.seconds(0.1f);
        const auto* car = r.rammer.GetComponent<CarController>();
        EXPECT_NEAR(car->throttleInput, c.throttle, 1e-4f);
        EXPECT_EQ(car->brakeInput, c.brake);
        EXPECT_NEAR(car->steerInput, c.steer, 0.01f);
    }
}

TEST(RammingCar, SwitchedOffMidBackOffItLetsGoAndStartsFresh) {
    RamWorld r(12);
    auto* driver = r.rammer.GetComponent<RammingDriver>();
    auto* car = r.rammer.GetComponent<CarController>();
    // Five seconds is far longer than the test runs, so the switch-off is certain to come in the
    // middle of the reversing.
    driver->backOff = 5.0f;
    r.w.seconds(0.1f);
    ObjectivesWorld::hit(r.rammer, r.player);
    r.w.seconds(0.2f);
    ASSERT_EQ(car->brakeInput, 1.0f);
    r.rammer.GetComponent<RigidBody>()->SetKinematic(true);
    r.w.frame();
    // The pedals are inputs left on the car controller, so the driver has to release them as it
    // goes off, or the car would keep braking with nobody driving.
    EXPECT_EQ(car->brakeInput, 0.0f);
    EXPECT_EQ(car->throttleInput, 0.0f);
    r.rammer.GetComponent<RigidBody>()->SetKinematic(false);
    // Only about 0.4 s of the 5 s back-off has passed. Charging now shows that the rest was
    // dropped and not resumed.
    r.w.seconds(0.2f);
    EXPECT_EQ(car->brakeInput, 0.0f);
    EXPECT_EQ(car->throttleInput, 1.0f);
}

// The player's vehicle with its hazard health.
struct HazardWorld : ObjectivesWorld {
    SceneObject& player = body("Player", "myCar");
    SceneObject& bar = make("Bar");
    SceneObject& frame = make("BarFrame");
    SceneObject& man = make("Rider");
    SceneObject& fire = make("Fire");
    SceneObject& line = make("Line");
    SceneObject& line1 = make("Line1");
    SceneObject& line2 = make("Line2");
    damager* d = nullptr;

    explicit HazardWorld(int level) : ObjectivesWorld(level) {
        bar.AddComponent<ClippedSprite>();
        fire.SetActive(false);
        d = player.AddComponent<damager>();
        d->bar = &bar;
        d->bar1 = &frame;
        d->man = &man;
        d->fire = &fire;
        d->line = &line;
        d->line1 = &line1;
        d->line2 = &line2;
        for (int i = 0; i < 4; ++i) d->controls.push_back(&make("Control" + std::to_string(i)));
        w.frame();
        // Set after the first frame, this is the base for the 3 s that each death adds: 20 becomes
        // 23, then 26.
        g().f_Seconds = 20;
    }
};

TEST(HazardHealth, FourHitsEndTheRunAndLaterContactsAskForNoSecondDialog) {
    struct Case {
        const char* tag;
        bool trigger;
        float dialogAfter;
        bool burns;
    };
    // Solid contacts with the first three tags end in a collision death, with the dialog after 0.5
    // s. The "up" trigger ends in a fire death, with the dialog after 3 s.
    const Case cases[] = {{"Head", false, 0.5f, false}, {"force", false, 0.5f, false}, {"down", false, 0.5f, false},
                          {"up", true, 3.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        HazardWorld h(2);
        SceneObject& hazard = h.make("Hazard", c.tag);
        auto touch = [&] {
            if (c.trigger) ObjectivesWorld::enter(h.player, hazard);
            else ObjectivesWorld::hit(h.player, hazard);
        };
        // Each contact takes a quarter, so three leave 0.25 and the fourth ends the run.
        for (int i = 0; i < 3; ++i) touch();
        EXPECT_FLOAT_EQ(h.d->barprogress, 0.25f);
        EXPECT_FLOAT_EQ(h.bar.GetComponent<ClippedSprite>()->clipWidth(), 0.25f);
        EXPECT_FALSE(h.g().gameover);
        touch();
        EXPECT_TRUE(h.g().gameover);
        EXPECT_FLOAT_EQ(h.g().f_Seconds, 23);
        EXPECT_FALSE(h.frame.activeSelf());
        EXPECT_FALSE(h.pauseEnabled());
        // The controls are hidden by scaling them to nothing, not by switching them off, so it is
        // the scale that has to be checked.
        EXPECT_EQ(h.d->controls[3]->transform().localScale(), Vec3(0));
        // The rider disappears only in a fire death.
        EXPECT_EQ(h.man.activeSelf(), !c.burns);
        // The fire is looked at after a frame, as the per-frame step may be what lights it.
        h.w.frame();
        EXPECT_EQ(h.fire.activeSelf(), c.burns);
        // A fifth contact repeats the death and its 3 s, but not the dialog.
        touch();
        EXPECT_FLOAT_EQ(h.g().f_Seconds, 26);
        h.w.seconds(c.dialogAfter + 0.05f);
        EXPECT_EQ(h.g().popcheck, 1);
        h.w.seconds(0.55f);
        EXPECT_EQ(h.interstitials(), 1);
        // A second fire death would bring its dialog 3 s after the fifth contact, so the wait runs
        // past that before the count is checked again.
        h.w.seconds(3.0f);
        EXPECT_EQ(h.interstitials(), 1);
    }
}

TEST(HazardHealth, ADeathAfterTheWinAsksForNothing) {
    HazardWorld h(2);
    SceneObject& head = h.make("Head", "Head");
    h.g().gamewin = true;
    for (int i = 0; i < 4; ++i) ObjectivesWorld::hit(h.player, head);
    // 1.5 s covers the 0.5 s before a collision death's dialog and the interstitial that would
    // follow it.
    h.w.seconds(1.5f);
    EXPECT_EQ(h.g().popcheck, 0);
    EXPECT_EQ(h.interstitials(), 0);
}

TEST(HazardHealth, JumpPadsRaiseTheLevelsLinesAndLowerThemTwoSecondsLater) {
    struct Case {
        int level;
        bool line, line1, line2;
        float up, down;  // of the line that moves (line1 in level 6)
    };
    // Level 2 moves line, level 6 moves line and line1, and level 10 moves line2. In level 6 the
    // heights belong to line1.
    const Case cases[] = {{2, true, false, false, -7.56f, -9.33f},
                          {6, true, true, false, -7.5f, -9.26f},
                          {10, false, false, true, 4.5f, 2.03f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        HazardWorld h(c.level);
        SceneObject& pad = h.make("Pad", "jump");
        ObjectivesWorld::enter(h.player, pad);
        EXPECT_TRUE(h.d->jump);
        EXPECT_EQ(h.d->barprogress, 1.0f);
        // The contact only raises the jump flag. The next frame uses it up and starts one tween
        // for each line of the level, so the flag must be down again afterwards.
        h.w.frame();
        EXPECT_FALSE(h.d->jump);
        EXPECT_EQ(h.tweens("Line"), c.line ? 1 : 0);
        EXPECT_EQ(h.tweens("Line1"), c.line1 ? 1 : 0);
        EXPECT_EQ(h.tweens("Line2"), c.line2 ? 1 : 0);
        SceneObject& moving = c.line1 ? h.line1 : c.line2 ? h.line2 : h.line;
        // Together with the frame before it, this stays just under the 2 s at which the lines
        // start down, so the line is read at its full height.
        h.w.seconds(1.95f);
        EXPECT_NEAR(moving.transform().localPosition().y, c.up, 1e-3f);
        h.w.seconds(5);
        EXPECT_NEAR(moving.transform().localPosition().y, c.down, 1e-3f);
    }
}

TEST(Chaser, WalksAtItsTargetAndSeizesTheVehicleItTouches) {
    ObjectivesWorld w(4);
    SceneObject& player = w.body("Player", "myCar");
    player.transform().SetPosition(Vec3(0, 0, 10));
    SceneObject& chaser = w.make("Chaser");
    chaser.AddComponent<Animation>();
    auto* a = chaser.AddComponent<attack>();
    a->Target = &player;
    // The 7 is overwritten with 3 by the time the first frame ends, so a speed set beforehand has
    // no effect.
    a->speed = 7;
    w.w.frame();
    EXPECT_EQ(a->speed, 3);
    w.w.seconds(1.0f);
    const float walked = chaser.transform().position().z;
    // One second at speed 3 covers about 3 of the 10 units to the player, so the walk itself never
    // reaches the vehicle and the seizure comes from the injected hit.
    EXPECT_NEAR(walked, 3.0f, 0.2f);
    ObjectivesWorld::hit(chaser, player);
    EXPECT_TRUE(ObjectivesWorld::kinematic(player));
    EXPECT_TRUE(a->check);
    EXPECT_EQ(chaser.GetComponent<Animation>()->playingClip(), "Attack");
    // 0.9 s and then 0.2 s bracket the one-second gap between seizure and loss. The chaser must
    // stand still during it.
    w.w.seconds(0.9f);
    EXPECT_NEAR(chaser.transform().position().z, walked, 1e-4f);
    EXPECT_FALSE(w.g().gameover);
    w.w.seconds(0.2f);
    EXPECT_TRUE(w.g().gameover);
    EXPECT_TRUE(w.g().falling);
    EXPECT_FALSE(w.pauseEnabled());
    // A second seizure after the first dialog asks for no other.
    ObjectivesWorld::hit(chaser, player);
    // Long enough for a second seizure's one-second delay and for a dialog after it.
    w.w.seconds(1.7f);
    EXPECT_EQ(w.interstitials(), 1);
}

TEST(Chaser, NothingHappensWhenTheRunIsAlreadyPaused) {
    ObjectivesWorld w(4);
    SceneObject& player = w.body("Player", "myCar");
    auto* a = w.make("Chaser").AddComponent<attack>();
    w.w.frame();
    ObjectivesWorld::hit(a->gameObject(), w.make("Traffic", "TrafficCar"));
    EXPECT_FALSE(a->check);
    ObjectivesWorld::hit(a->gameObject(), player);
    // The pause begins after the seizure but before its second is up, and it still prevents the
    // loss, so the state at the time of contact does not settle the outcome.
    w.g().pause = true;
    w.w.seconds(1.2f);
    EXPECT_FALSE(w.g().gameover);
    EXPECT_FALSE(w.g().falling);
}

TEST(KnockBack, BoostsOnlyWithinTenDegreesOfAMainDirection) {
    struct Case {
        float yaw;
        bool boosts;
    };
    // The limit of 10 degrees is inclusive and measured from 0, 90, 180, 270 and 360. So 100
    // boosts, while 259.5, at 10.5 from 270, does not. 355 and 360 check the wrap back to 0.
    const Case cases[] = {{0, true},    {5, true},     {10, true},  {10.5f, false}, {45, false}, {80, true},
                          {95, true},   {100, true},   {169, false}, {180, true},   {190, true}, {259.5f, false},
                          {275, true},  {300, false},  {349, false}, {355, true},   {360, true}};
    for (const Case& c : cases) EXPECT_EQ(AlignedForBoost(c.yaw), c.boosts) << c.yaw;
}

TEST(KnockBack, PushesBoostsAndSlowsThroughTheVehiclesBody) {
    ObjectivesWorld w(1);
    SceneObject& car = w.make("Car", "myCar");
    auto* rb = car.AddComponent<RigidBody>();
    rb->mass = 1000;
    // With gravity off, the velocities measured below come from the pushes alone.
    rb->useGravity = false;
    car.AddComponent<BoxCollider>();
    car.AddComponent<force>();
    // 95 is 5 degrees from 90, inside the boost range. Entering the pad therefore pushes the car
    // along its heading.
    car.transform().SetEulerAngles(Vec3(0, 95, 0));
    w.w.frame();
    SceneObject& pad = w.make("Pad", "force");
    ObjectivesWorld::enter(car, pad);
    w.w.frame(3);
    // 800000 for one 0.03 s step on 1000: 24 units a second along its heading.
    EXPECT_NEAR(glm::dot(rb->velocity(), car.transform().forward()), 24.0f, 0.5f);
    rb->SetVelocity(Vec3(0));
    // A solid hit on the same object pushes sideways instead, to the car's right. By the same sum,
    // 1.2 units a second is what a force of 40000 gives in one 0.03 s step.
    ObjectivesWorld::hit(car, pad);
    w.w.frame(3);
    EXPECT_NEAR(glm::dot(rb->velocity(), car.transform().right()), 1.2f, 0.05f);

    // 45 degrees is as far from a main direction as a heading can be, so entering the pad must
    // leave the car at rest.
    car.transform().SetEulerAngles(Vec3(0, 45, 0));
    rb->SetVelocity(Vec3(0));
    ObjectivesWorld::enter(car, pad);
    w.w.frame(3);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 1e-3f);

    ObjectivesWorld::enter(car, w.make("Slow", "slow"));
    EXPECT_FLOAT_EQ(w.w.engine().timeScale(), 0.1f);
    // 3.4 s and then 0.2 s more bracket the return to normal speed at about 3.5 s, as the test
    // world counts time.
    w.w.seconds(3.4f);
    EXPECT_FLOAT_EQ(w.w.engine().timeScale(), 0.1f);
    w.w.seconds(0.2f);
    EXPECT_FLOAT_EQ(w.w.engine().timeScale(), 1.0f);
    // Level 1 squares the vehicle up as normal speed returns.
    EXPECT_NEAR(car.transform().localEulerAngles().y, 0.0f, 1.0f);
}

}  // namespace
}  // namespace rm
