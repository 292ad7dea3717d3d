// A vehicle taken over in a level meets the world for the player's own
// vehicle root: its pickups, hazards and traffic count while it is ridden,
// never while it stands parked.
#include <gtest/gtest.h>

#include "game/objectives/fail_zones.h"
#include "game/objectives/ride_contacts.h"
#include "game/objectives/time_bonus.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace rm {
namespace {

using test::ObjectivesWorld;

// The player's root with the behaviours that answer to the ride, parked once
// the truck took over (untagged), and the truck that passes its contacts on.
struct TakenOverWorld : ObjectivesWorld {
    SceneObject& root = make("Player", "Untagged");
    SceneObject& truck = make("Truck", "myCar");
    SceneObject& pickup = make("t1", "timer1");
    SceneObject& crates = make("Crates", "Hadler");
    SceneObject& traffic = make("Traffic", "TrafficCar");
    SceneObject* things[3] = {&pickup, &crates, &traffic};

    TakenOverWorld() : ObjectivesWorld(8) {
        root.AddComponent<timerincrease>();
        root.AddComponent<gameover>();
        root.AddComponent<gameoverTrigger>();
        truck.AddComponent<RideContacts>()->rider = &root;
        w.frame();
    }
};

TEST(RideContacts, WhatTheRiddenTruckTouchesCountsForThePlayer) {
    enum What { Pickup, Crates, Traffic };
    struct Case {
        What what;
        bool ridden;     // the truck carries the ride's tag
        bool collision;  // a hit rather than a trigger
        bool pickupTaken, over;
    };
    const Case cases[] = {
        {Pickup, true, false, true, false},  {Crates, true, true, false, true},
        {Traffic, true, true, false, true},  {Pickup, false, false, false, false},
        {Crates, false, true, false, false}, {Traffic, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << (c.ridden ? " ridden" : " parked"));
        TakenOverWorld t;
        if (!c.ridden) t.truck.SetTag("Untagged");
        SceneObject& other = *t.things[c.what];
        if (c.collision) ObjectivesWorld::hit(t.truck, other);
        else ObjectivesWorld::enter(t.truck, other);
        EXPECT_EQ(!t.pickup.activeSelf(), c.pickupTaken);
        EXPECT_EQ(t.g().gameover, c.over);
    }
}

TEST(RideContacts, TheRootRiddenItselfOrTouchedByItsRideHearsNothingTwice) {
    TakenOverWorld t;
    auto* bonus = t.root.GetComponent<timerincrease>();
    // The root ridden again: the parked truck passes nothing on.
    t.root.SetTag("myCar");
    t.truck.SetTag("Untagged");
    ObjectivesWorld::enter(t.truck, t.pickup);
    EXPECT_TRUE(t.pickup.activeSelf());
    // The ridden truck touching the parked root is no contact with the world.
    t.root.SetTag("Untagged");
    t.truck.SetTag("myCar");
    t.root.SetTag("TrafficCar");
    ObjectivesWorld::hit(t.truck, t.root);
    EXPECT_FALSE(t.g().gameover);
    // A truck with no rider set passes nothing.
    t.truck.GetComponent<RideContacts>()->rider.reset();
    ObjectivesWorld::enter(t.truck, t.pickup);
    EXPECT_TRUE(t.pickup.activeSelf());
    EXPECT_EQ(bonus->i, 0);
}

}  // namespace
}  // namespace rm
