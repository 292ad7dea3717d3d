// Pickups, the finish effect and the zones: ring-trail markers with their
// exceptions, clock pickups and their returns, where the finish effect goes,
// mission zones by name and level, the fail zones' one game over, the gate
// and the jump spin.
#include <gtest/gtest.h>

#include <set>

#include "game/objectives/contact_props.h"
#include "game/objectives/fail_zones.h"
#include "game/objectives/finish_line_effect.h"
#include "game/objectives/mission_zones.h"
#include "game/objectives/ring_trail.h"
#include "game/objectives/time_bonus.h"
#include "platform/media/audio_source.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace rm {
namespace {

using test::ObjectivesWorld;

// A trail of 27 markers (only marker 0 shown) and 26 rings, each with its
// own copy of the behaviour; the player's car and a traffic car.
struct TrailWorld : ObjectivesWorld {
    // Kept in number order, so markers[m] is the object named "Marker" followed by m. The checks
    // rely on this when they go from a marker number to a pointer or a name.
    std::vector<SceneObject*> markers;
    std::vector<SceneObject*> rings;
    // Members with initialisers are built after the ObjectivesWorld base, so the controller has
    // already run its first frame for the chosen level when the car and the rest are made.
    SceneObject& car = make("Car", "myCar");
    // The seat is untagged on purpose: a contact through it can count for the player only by way
    // of the body it belongs to, the car tagged "myCar".
    SceneObject& seat = make("Seat", "Untagged", &car);
    SceneObject& traffic = make("Traffic", "TrafficCar");
    SceneObject& sound = make("Sound");

    // There is one marker more than there are rings, because taking ring r brings up marker r + 1:
    // the last ring, 25, still has marker 26 to show.
    explicit TrailWorld(int level) : ObjectivesWorld(level) {
        sound.AddComponent<AudioSource>();
        for (int m = 0; m < 27; ++m) {
            markers.push_back(&make("Marker" + std::to_string(m)));
            markers.back()->SetActive(m == 0);
        }
        for (int r = 0; r < 26; ++r) {
            SceneObject& ring = make("Ring" + std::to_string(r), "point");
            auto* rc = ring.AddComponent<rings_collect>();
            // Every ring holds the full marker list, so what a ring does to the trail depends on
            // the running count in the game state and not on which ring it is.
            for (SceneObject* m : markers) rc->arrows.push_back(m);
            rc->sound = &sound;
            rings.push_back(&ring);
        }
        w.frame();
    }
    // The player's car through ring r (0-based), its collider a child of its body.
    void take(int r) { RaiseContact(*rings[static_cast<std::size_t>(r)], ContactEvent::TriggerEnter, Contact{&seat, &car}); }
    bool gone(int m) { return w.find("Marker" + std::to_string(m)) == nullptr; }
    // The test for gone comes first so that the stored pointer of a removed marker is never
    // followed.
    bool shown(int m) { return !gone(m) && markers[static_cast<std::size_t>(m)]->activeSelf(); }
};

TEST(RingTrail, EachRingMovesTheTrailOnWithTheLevelsExceptions) {
    struct Case {
        int level;
        int ring;      // the r-th ring taken
        bool removes;  // marker r - 1 goes
        bool shows;    // marker r comes
    };
    // The rows come in pairs around each exception. In level 2 the third ring removes marker 2 but
    // leaves marker 3 hidden, while the same ring in level 3 shows marker 3. The hidden step does
    // not break the trail: in level 2 the fourth ring still removes marker 3 and shows marker 4.
    const Case cases[] = {
        {2, 1, true, true},   {2, 3, true, false},  {3, 3, true, true},   {2, 4, true, true},
        {2, 8, true, false},  {3, 8, true, true},   {3, 9, true, false},  {4, 9, true, true},
        {5, 9, true, false},  {6, 9, true, true},   {6, 10, true, false}, {7, 10, true, true},
        {2, 16, false, false}, {2, 17, true, true}, {2, 25, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " ring " << c.ring);
        TrailWorld t(c.level);
        // Rings 0 to ring - 1 are taken in turn, so the last one taken brings the count to c.ring
        // and its effect is what the checks see. For ring 3 that is rings 0, 1 and 2, then a look
        // at markers 2 and 3.
        for (int r = 0; r < c.ring; ++r) t.take(r);
        t.w.frame();
        EXPECT_EQ(t.g().rings_collected, c.ring);
        EXPECT_EQ(t.gone(c.ring - 1), c.removes);
        EXPECT_EQ(t.shown(c.ring), c.shows);
    }
}

TEST(RingTrail, LevelsSevenAndEightPlaceTheirMarkers) {
    struct Case {
        int level, ring;
        Vec3 position;
    };
    // The level 6 row is the control: the same ring 21 that moves a marker in levels 7 and 8 must
    // leave it at the origin there.
    const Case cases[] = {{7, 12, {125.4f, 20.4f, 182}}, {8, 15, {139.61f, 20.9f, 100.1f}},
                          {7, 21, {-130.75f, 9.1f, -14.5f}}, {8, 21, {-130.75f, 9.1f, -14.5f}}, {6, 21, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " ring " << c.ring);
        TrailWorld t(c.level);
        for (int r = 0; r < c.ring; ++r) t.take(r);
        // The marker looked at is the one the last ring brings up: after 12 rings in level 7,
        // marker 12. Markers have no parent, so the local position is also the place in the world.
        const Vec3 p = t.markers[static_cast<std::size_t>(c.ring)]->transform().localPosition();
        EXPECT_NEAR(glm::distance(p, c.position), 0.0f, 1e-3f);
    }
}

TEST(RingTrail, ARingCountsOnceAndOnlyForThePlayer) {
    TrailWorld t(3);
    // Here the collider and the body are the same object, so the tag of the one passed in decides
    // the outcome.
    auto enterBy = [&](SceneObject& who) { ObjectivesWorld::enter(*t.rings[0], who); };
    enterBy(t.traffic);
    SceneObject& rider = t.make("Rider", "Untagged");
    enterBy(rider);
    EXPECT_EQ(t.g().rings_collected, 0);
    // A contact by something else must not use the ring up, or traffic passing through first would
    // cost the player the ring.
    EXPECT_FALSE(t.rings[0]->GetComponent<rings_collect>()->once);
    t.take(0);
    t.take(0);
    EXPECT_EQ(t.g().rings_collected, 1);
    EXPECT_EQ(t.sound.GetComponent<AudioSource>()->playCount(), 1u);
    // A jet ski counts too.
    SceneObject& jet = t.make("Jet", "JET");
    ObjectivesWorld::enter(*t.rings[1], jet);
    EXPECT_EQ(t.g().rings_collected, 2);
    // A ring not tagged "point" never counts; one passed by hand is closed.
    t.rings[2]->SetTag("Untagged");
    t.take(2);
    t.w.call("Ring3", "pass");
    t.take(3);
    EXPECT_EQ(t.g().rings_collected, 2);
}

// Level 3's three pickups and, in another level's group, pickups of the same
// names: the shipped levels reuse "t1" and "t2". The other level's "t1" has
// been switched off, as a taken pickup is.
struct PickupWorld : ObjectivesWorld {
    SceneObject& car = make("Car", "myCar");
    SceneObject& level3 = make("Level3");
    SceneObject& level6 = make("Level6");
    // The array index is one below the number in the name: take(0) picks up "t1" and take(2) picks
    // up "t3".
    SceneObject* pickups[3] = {&make("t1", "timer1", &level3), &make("t2", "timer1", &level3),
                               &make("t3", "timer1", &level3)};
    SceneObject* twins[2] = {&make("t1", "timer1", &level6), &make("t2", "timer1", &level6)};
    timerincrease* bonus = nullptr;

    explicit PickupWorld(std::uint64_t seed = 0) : ObjectivesWorld(3) {
        // A seed of 0 keeps the world's own seed. Seeding comes before the behaviour is added and
        // its first frame runs, so the draw follows the seed whether it happens at the start or at
        // a pickup.
        if (seed) w.engine().random().Seed(seed);
        twins[0]->SetActive(false);
        bonus = car.AddComponent<timerincrease>();
        w.frame();
        // Zeroed after the set-up frame, so the clock then reads just what the pickups add.
        g().f_Seconds = 0;
    }
    // The contact is raised on the car, which carries the behaviour, and the pickup is the other
    // side. The rings work the other way round.
    void take(int i) { enter(car, *pickups[i]); }
};

TEST(ClockPickups, EachComesBackTwentySecondsAfterItWasTakenAndNoOtherDoes) {
    PickupWorld p;
    p.take(0);
    p.w.seconds(5);
    p.take(1);
    EXPECT_FALSE(p.pickups[0]->activeSelf());
    EXPECT_FALSE(p.pickups[1]->activeSelf());
    // Now 20.1 s after the first pickup was taken but 15.1 s after the second. The next two steps
    // bring the second to 19.9 s, still away, and to 20.1 s, back.
    p.w.seconds(15.1f);
    EXPECT_TRUE(p.pickups[0]->activeSelf());
    EXPECT_FALSE(p.pickups[1]->activeSelf());
    p.w.seconds(4.8f);
    EXPECT_FALSE(p.pickups[1]->activeSelf());
    p.w.seconds(0.2f);
    EXPECT_TRUE(p.pickups[1]->activeSelf());
    EXPECT_EQ(p.bonus->i, 2);
    // The other level's pickups of the same names are left as they were.
    EXPECT_FALSE(p.twins[0]->activeSelf());
    EXPECT_TRUE(p.twins[1]->activeSelf());
}

TEST(ClockPickups, APickupGoneBeforeItsReturnLeavesTheOthersReturning) {
    PickupWorld p;
    p.take(0);
    p.w.seconds(1);
    p.take(2);
    // Destroyed with its return still pending. That return falls due during the next wait, finds
    // its pickup gone, and must neither stop the later one nor wake the other level's "t1", which
    // has the same name.
    p.pickups[0]->scene().Destroy(*p.pickups[0]);
    // Total time is 20.5 s, past the first pickup's return, while the third has been away for 19.5
    // s. One more second takes it to 20.5 s.
    p.w.seconds(19.5f);
    EXPECT_FALSE(p.pickups[2]->activeSelf());
    EXPECT_FALSE(p.twins[0]->activeSelf());
    p.w.seconds(1);
    EXPECT_TRUE(p.pickups[2]->activeSelf());
    EXPECT_FALSE(p.twins[0]->activeSelf());
}

TEST(ClockPickups, TheBonusIsDrawnOncePerRun) {
    std::set<float> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        PickupWorld p(seed);
        p.take(0);
        const float bonus = p.g().f_Seconds;
        p.take(1);
        p.take(2);
        // No frame runs between the takes, so the clock holds the plain sum. With a bonus of 12 it
        // must read 36; a fresh draw for each pickup would give mixed sums such as 37 for some
        // seeds.
        EXPECT_FLOAT_EQ(p.g().f_Seconds, 3 * bonus);
        EXPECT_TRUE(bonus == 10 || bonus == 12 || bonus == 15) << bonus;
        seen.insert(bonus);
    }
    // Twelve seeds are enough for 10, 12 and 15 to each turn up, which shows that the value really
    // is drawn.
    EXPECT_EQ(seen.size(), 3u);
    // A pickup taken twice in one step (two colliders on the car) counts once.
    PickupWorld p;
    p.take(2);
    const float once = p.g().f_Seconds;
    // The contact is raised by hand, so it reaches the behaviour even though the pickup has
    // already been taken. The behaviour itself has to refuse it.
    p.take(2);
    EXPECT_EQ(p.g().f_Seconds, once);
    EXPECT_EQ(p.bonus->i, 3);
}

TEST(FinishEffect, GoesToThePlacementOfTheStoredConditionsAndShowsOnThePlayersFirstPass) {
    struct Case {
        int stored;  // -1: none stored
        const char* placement;
    };
    const Case cases[] = {{-1, "finish0"}, {0, "finish0"}, {2, "finish2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        ObjectivesWorld w(6);
        // Stored before the behaviour is added, so the value is in place whenever it is read. With
        // nothing stored the effect goes to "finish0", the same as for a stored 0.
        if (c.stored >= 0) w.w.settings().SetInt("levelConditions", c.stored);
        for (int n = 0; n < 3; ++n)
            w.make("finish" + std::to_string(n)).transform().SetPosition(Vec3(10.0f * n, 1, 5));
        // Just this placement is turned, so the row with 2 stored also proves that the effect
        // takes over the rotation and not the position alone.
        w.w.find("finish2")->transform().SetEulerAngles(Vec3(0, 90, 0));
        SceneObject& effect = w.make("FXinish");
        SceneObject& look = w.make("Look", "Untagged", &effect);
        look.AddComponent<MeshRenderer>()->SetEnabled(false);
        SceneObject& zone = w.make("Zone");
        auto* line = zone.AddComponent<collider_to_create_finish_line>();
        w.w.frame();
        // A bike passes first: the rank then reads 1, but the look stays hidden until the player's
        // own car enters.
        ObjectivesWorld::enter(zone, w.make("Bike", "collider_bike"));
        const SceneObject* place = w.w.find(c.placement);
        EXPECT_NEAR(glm::distance(effect.transform().position(), place->transform().position()), 0, 1e-4f);
        EXPECT_NEAR(effect.transform().eulerAngles().y, place->transform().eulerAngles().y, 1e-3f);
        EXPECT_EQ(line->rank, 1);
        EXPECT_FALSE(look.GetComponent<MeshRenderer>()->enabled());
        ObjectivesWorld::enter(zone, w.make("Player", "myCar"));
        EXPECT_TRUE(look.GetComponent<MeshRenderer>()->enabled());
        EXPECT_FALSE(line->second);
    }
}

TEST(MissionZones, EachLevelsZoneClosesItsGroup) {
    struct Case {
        const char* zone;
        int level;
        bool acts;
        bool completes;  // else the closing cut-scene
    };
    // The last three rows name a zone of another level, or no level's zone, and expect neither a
    // closed group nor a win.
    const Case cases[] = {{"Collider3", 3, true, false}, {"Collider5", 5, true, false}, {"Collider7", 7, true, false},
                          {"Collider8", 8, true, true},  {"Collider8", 7, false, false}, {"Collider4", 3, false, false},
                          {"wining", 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " in level " << c.level);
        ObjectivesWorld w(c.level);
        SceneObject& group = w.make("Group");
        *w.g().LevelGroupOrNull(c.level) = &group;
        SceneObject& player = w.make("Player", "myCar");
        player.AddComponent<characterCollider>();
        // Set beforehand so that the clearing shows. It is cleared in every row, even where the
        // zone belongs to another level and the group stays.
        w.g().b_IsDialogOpened = true;
        ObjectivesWorld::enter(player, w.make(c.zone, "MissionCollider"));
        EXPECT_FALSE(w.g().b_IsDialogOpened);
        EXPECT_EQ(group.activeSelf(), !c.acts);
        EXPECT_EQ(w.gc->win, c.completes);
    }
    // The right name without the zone's tag does nothing.
    ObjectivesWorld w(8);
    SceneObject& group = w.make("Group");
    w.g().go_Level8 = &group;
    SceneObject& player = w.make("Player", "myCar");
    player.AddComponent<characterCollider>();
    // The same zone name and level as the row that completes the level, so the tag alone makes the
    // difference.
    ObjectivesWorld::enter(player, w.make("Collider8"));
    EXPECT_TRUE(group.activeSelf());
}

TEST(FailZones, OneGameOverPerRunAndNoneOnceItIsWonOrOver) {
    struct Case {
        const char* what;
        const char* tag;
        bool trigger;
        bool traffic;  // the vehicle's traffic-car zone, else the rider's zone
    };
    const Case cases[] = {{"road", "road", true, false}, {"Hadler", "Hadler", false, false},
                          {"traffic car", "TrafficCar", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto touch = [&](ObjectivesWorld& w, SceneObject& self) {
            // Each touch makes a new object, so five touches are five different things hit. The
            // single game over must come from the state of the run, not from remembering what was
            // touched.
            SceneObject& other = w.make("Other", c.tag);
            if (c.trigger) ObjectivesWorld::enter(self, other);
            else ObjectivesWorld::hit(self, other);
        };
        // The return type is spelled out because plain deduction would drop the reference and try
        // to return the object by value.
        auto zone = [&](ObjectivesWorld& w) -> SceneObject& {
            SceneObject& o = w.make("Rider");
            if (c.traffic) o.AddComponent<gameoverTrigger>();
            else o.AddComponent<gameover>();
            return o;
        };
        {
            ObjectivesWorld w(2);
            SceneObject& self = zone(w);
            for (int i = 0; i < 5; ++i) touch(w, self);
            EXPECT_TRUE(w.g().gameover);
            EXPECT_EQ(w.g().popcheck, 1);
            EXPECT_EQ(w.g().falling, !c.traffic);
            EXPECT_FALSE(w.pauseEnabled());
            // The interstitial is counted 0.6 s after the touches, so one asked for with a short
            // delay is included; five touches must still leave just one.
            w.w.seconds(0.6f);
            EXPECT_EQ(w.interstitials(), 1);
        }
        // After a win (or while paused, or over by time) nothing is lost.
        for (bool GameManager::*flag : {&GameManager::gamewin, &GameManager::pause, &GameManager::time}) {
            ObjectivesWorld w(2);
            SceneObject& self = zone(w);
            w.g().*flag = true;
            touch(w, self);
            EXPECT_FALSE(w.g().gameover);
            EXPECT_EQ(w.g().popcheck, 0);
            // The rider still falls after a win, in a pause or when time is up; what is held back
            // is the loss, the dialog count and the advert.
            EXPECT_EQ(w.g().falling, !c.traffic);
            w.w.seconds(0.6f);
            EXPECT_EQ(w.interstitials(), 0);
        }
        // Once the dialog was asked for, or the run is over, not even the fall.
        for (bool asked : {true, false}) {
            ObjectivesWorld w(2);
            SceneObject& self = zone(w);
            if (asked) w.g().popcheck = 1;
            else w.g().gameover = true;
            touch(w, self);
            EXPECT_FALSE(w.g().falling);
            w.w.seconds(0.6f);
            EXPECT_EQ(w.interstitials(), 0);
        }
    }
}

TEST(Gate, SnapsBetweenItsTwoAnglesByWhatPushesIt) {
    struct Case {
        const char* tag;
        float yaw;
        float after;
    };
    // A "move" pusher sends 100 to 90 and 60 to 0, and leaves 90 alone. A "win" pusher sends 60 to
    // 90, leaves 100 alone and sends 130 to 0. With a different tag the gate keeps its angle.
    const Case cases[] = {{"move", 100, 90}, {"move", 60, 0},  {"move", 90, 90},  {"win", 60, 90},
                          {"win", 100, 100}, {"win", 130, 0},  {"other", 60, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " at " << c.yaw);
        ObjectivesWorld w(1);
        SceneObject& gate = w.make("Gate");
        gate.AddComponent<collisionmove>();
        gate.transform().SetLocalEulerAngles(Vec3(0, c.yaw, 0));
        // The contact has a collider but no body, so the behaviour must manage with the collider
        // alone. It is raised once and no frame follows, so the gate has to jump to its angle in a
        // single step.
        RaiseContact(gate, ContactEvent::CollisionStay, Contact{&w.make("Pusher", c.tag), nullptr});
        EXPECT_NEAR(gate.transform().eulerAngles().y, c.after, 1e-2f);
    }
}

TEST(JumpSpin, SpinsAboutUpOnAJump) {
    ObjectivesWorld w(1);
    SceneObject& prop = w.body("Prop");
    prop.AddComponent<newhadel>();
    ObjectivesWorld::hit(prop, w.make("Wall"));
    // An untagged wall must leave the prop still. No physics step runs between the hit and the
    // reading, so exact comparison works here and for the spin below.
    EXPECT_EQ(prop.GetComponent<RigidBody>()->angularVelocity(), Vec3(0));
    ObjectivesWorld::hit(prop, w.make("Ramp", "jump"));
    EXPECT_EQ(prop.GetComponent<RigidBody>()->angularVelocity(), Vec3(0, 20, 0));
}

}  // namespace
}  // namespace rm
