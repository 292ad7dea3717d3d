/*
 * Sends trigger contacts from a jet ski to two zones and follows the timed effects: one zone slows
 * game time, the other runs a stunt with a camera, a tilt, four tiles and a dome. Entering starts
 * an effect, frames or seconds then let it unfold, and leaving a zone brings normal speed back
 * after a delay. The stunt also watches the jet ski's height around 30, so tests move the jet ski
 * by hand and run a frame before looking. Components need one frame to start before the first
 * contact is raised.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/riding/stunt_ramps.h"
#include "platform/physics/collider.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

// The world is declared first because the members after it are built from it in order. The object
// names matter: the stunt finds its pieces by name, while the zones recognise the jet ski by its
// tag.
struct Ramp {
    TestWorld w;
    SceneObject& jet = w.make("JETSKI");
    SceneObject& other = w.make("Buoy");
    SceneObject& rig = w.make("0A");
    SceneObject& cam = w.make("CameraX", &rig);
    SceneObject& dome = w.make("Dome");
    SceneObject& slowZone = w.make("SlowZone");
    SceneObject& stuntZone = w.make("StuntZone");
    slow_motion* slow = slowZone.AddComponent<slow_motion>();
    jet_ski_stunt_1* stunt = stuntZone.AddComponent<jet_ski_stunt_1>();

    Ramp() {
        jet.SetTag("JET");
        // A height of 40 starts the jet ski above the 30 mark, so the low-height step doesn't fire
        // until a test lowers it.
        jet.transform().SetPosition({3, 40, 7});
        cam.SetActive(false);
        dome.transform().SetPosition({0, 12, 0});
        for (int n = 1; n <= 4; ++n) w.make("Tile" + std::to_string(n)).AddComponent<BoxCollider>();
        w.frame();
    }
    // Raises the contact directly on the zone, so nothing has to overlap in the physics and the
    // test picks the exact moment.
    static void Enter(SceneObject& zone, SceneObject& who) { RaiseContact(zone, ContactEvent::TriggerEnter, {&who, &who}); }
    static void Leave(SceneObject& zone, SceneObject& who) { RaiseContact(zone, ContactEvent::TriggerExit, {&who, &who}); }
    // Adds up the four trigger flags, so a mixed state such as 2 is reported as a failure and then
    // returned as not passable.
    bool TilesPassable() {
        int passable = 0;
        for (int n = 1; n <= 4; ++n) passable += w.find("Tile" + std::to_string(n))->GetComponent<BoxCollider>()->isTrigger();
        EXPECT_TRUE(passable == 0 || passable == 4) << "all four together";
        return passable == 4;
    }
};

TEST(SlowMotion, OnlyTheJetSkiSlowsTheGameAndAnyLeavingRestoresIt) {
    Ramp r;
    Ramp::Enter(r.slowZone, r.other);
    EXPECT_FLOAT_EQ(r.w.engine().timeScale(), 1.0f) << "not tagged JET";
    Ramp::Enter(r.slowZone, r.jet);
    EXPECT_FLOAT_EQ(r.w.engine().timeScale(), 0.2f);
    // Whatever leaves, normal speed comes back 0.35 s of game time later: 1.75 s of real time at a fifth.
    Ramp::Leave(r.slowZone, r.other);
    // At a fifth of normal speed 1.6 s of real time is 0.32 s of game time, short of 0.35. The
    // next 0.25 s brings it to 0.37, just past it.
    r.w.seconds(1.6f);
    EXPECT_FLOAT_EQ(r.w.engine().timeScale(), 0.2f);
    r.w.seconds(0.25f);
    EXPECT_FLOAT_EQ(r.w.engine().timeScale(), 1.0f);

    // Paused, the restore waits.
    Ramp::Enter(r.slowZone, r.jet);
    Ramp::Leave(r.stuntZone, r.jet);   // the stunt's volume restores it too
    r.w.engine().SetTimeScale(0.0f);
    // At a time scale of 0 game time stands still, so three real seconds add nothing to the 0.35 s
    // wait and the pause isn't overruled.
    r.w.seconds(3.0f);
    EXPECT_FLOAT_EQ(r.w.engine().timeScale(), 0.0f);
}

TEST(JetSkiStunt, CameraTilesTiltAndTheHeightWatch) {
    Ramp r;
    Ramp::Enter(r.stuntZone, r.other);
    r.w.frame(2);
    EXPECT_FALSE(r.cam.activeSelf()) << "only the jet ski starts the stunt";

    Ramp::Enter(r.stuntZone, r.jet);
    EXPECT_TRUE(r.cam.activeSelf()) << "the stunt camera at once";
    // The tiles are still solid straight after the contact: the camera switches at once, but the
    // tiles need the frames that follow.
    EXPECT_FALSE(r.TilesPassable());
    r.w.frame(2);
    EXPECT_TRUE(r.TilesPassable()) << "a moment later the tiles let it through";
    r.w.seconds(0.75f);
    EXPECT_NEAR(r.jet.transform().localEulerAngles().x, 21.5f, 1.0f) << "half way up its tilt";
    // Half the tilt took about 0.75 s, so the full 43 degrees take about 1.5 s. By now over 1.75 s
    // have passed and the angle must have settled, hence the tight tolerance.
    r.w.seconds(1.0f);
    EXPECT_NEAR(r.jet.transform().localEulerAngles().x, 43.0f, 1e-3f);

    // Coming down below 30: the dome moves under it, keeping its own height.
    r.jet.transform().SetPosition({50, 29, -20});
    r.w.frame();
    EXPECT_EQ(r.dome.transform().position(), Vec3(50, 12, -20));
    EXPECT_TRUE(r.stunt->climbing_out());
    // Still below 30 but somewhere else: a dome that kept following the jet ski would move to 60,
    // -30 here.
    r.jet.transform().SetPosition({60, 20, -30});
    r.w.frame();
    EXPECT_EQ(r.dome.transform().position(), Vec3(50, 12, -20)) << "placed once";
    EXPECT_TRUE(r.TilesPassable());

    // Climbing back above 30: the tiles are solid, the camera goes a second later.
    r.jet.transform().SetPosition({60, 31, -30});
    r.w.frame();
    EXPECT_FALSE(r.TilesPassable());
    EXPECT_TRUE(r.cam.activeSelf());
    // Just over the one-second delay, which is counted from the climb past 30 and not from the
    // entry.
    r.w.seconds(1.05f);
    EXPECT_FALSE(r.cam.activeSelf());
}

TEST(JetSkiStunt, AlreadyLowOnEntryPlacesTheDomeAtOnce) {
    Ramp r;
    // Moved before the contact, so the height is under 30 from the start and there is no crossing
    // to wait for. The dome takes x and z from here and keeps its own 12.
    r.jet.transform().SetPosition({-4, 10, 9});
    Ramp::Enter(r.stuntZone, r.jet);
    r.w.frame();
    EXPECT_EQ(r.dome.transform().position(), Vec3(-4, 12, 9));
    r.w.seconds(2.0f);
    EXPECT_TRUE(r.TilesPassable()) << "solid again only once it climbs above 30";
}

TEST(JetSkiStunt, MissingPiecesLeaveTheirStepsUndone) {
    TestWorld w;
    SceneObject& zone = w.make("StuntZone");
    zone.AddComponent<jet_ski_stunt_1>();
    // Named "Jet" but tagged JET: the tag lets it start the stunt, while the search for "JETSKI"
    // finds nothing.
    SceneObject& jet = w.make("Jet");
    jet.SetTag("JET");
    w.frame();
    RaiseContact(zone, ContactEvent::TriggerEnter, {&jet, &jet});
    w.seconds(2.0f);   // no "JETSKI", no "0A", no tiles, no "Dome"
    RaiseContact(zone, ContactEvent::TriggerExit, {&jet, &jet});
    w.seconds(1.0f);
    EXPECT_FLOAT_EQ(w.engine().timeScale(), 1.0f);
}

}  // namespace
}  // namespace rm::test
