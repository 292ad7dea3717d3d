// The frame: start before first update, fixed steps of game time, the frame
// cap, time scale, delayed calls and routines.
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

using test::Probe;

// Probes made by probe() write to one shared log, so the order of entries can be compared across
// objects. The scene owns the probes; a returned reference is good only until its object is
// destroyed.
struct FrameTest : ::testing::Test {
    FrameTest() { Probe::RegisterOnce(); }
    Probe& probe(const std::string& name, SceneObject* parent = nullptr) {
        auto* p = w.make(name, parent).AddComponent<Probe>();
        p->log = &log;
        return *p;
    }
    // The routine steps noted so far, without the per-frame calls.
    std::vector<std::string> steps() const {
        std::vector<std::string> out;
        // Matches anywhere in the entry, object name included, so a probe whose own name holds
        // "step" or "spawner" would let its per-frame entries through.
        for (const auto& e : log)
            if (e.find("step") != std::string::npos || e.find("spawner") != std::string::npos) out.push_back(e);
        return out;
    }
    std::string lastStep() const {
        auto s = steps();
        return s.empty() ? "" : s.back();
    }
    TestWorld w;
    std::vector<std::string> log;
};

TEST_F(FrameTest, StartRunsOnceBeforeTheFirstUpdateOfAnActiveEnabledBehaviour) {
    Probe& on = probe("On");
    Probe& off = probe("Off");
    off.gameObject().SetActive(false);
    Probe& disabled = probe("Disabled");
    disabled.SetEnabled(false);
    w.frame(2);
    EXPECT_EQ(on.starts, 1);
    EXPECT_EQ(on.updates, 2);
    EXPECT_EQ(log[0], "On:start");
    EXPECT_EQ(off.starts, 0);
    EXPECT_EQ(disabled.starts, 0);
    // Both missed their start in the first two frames. One frame after being switched on must give
    // them the start as well as the update.
    off.gameObject().SetActive(true);
    disabled.SetEnabled(true);
    w.frame();
    EXPECT_EQ(off.starts, 1);
    EXPECT_EQ(off.updates, 1);
    EXPECT_EQ(disabled.starts, 1);
}

TEST_F(FrameTest, FocusLossReachesStartedEnabledBehavioursOfActiveObjects) {
    Probe& on = probe("On");
    Probe& off = probe("Off");
    off.gameObject().SetActive(false);
    Probe& disabled = probe("Disabled");
    disabled.SetEnabled(false);
    w.frame();
    Probe& fresh = probe("Fresh");   // added after the frame: not started yet
    w.engine().LoseFocus();
    EXPECT_EQ(on.focusLosses, 1);
    EXPECT_EQ(off.focusLosses, 0);
    EXPECT_EQ(disabled.focusLosses, 0);
    EXPECT_EQ(fresh.focusLosses, 0);
    // One trace entry for the event itself, however many behaviours it reached.
    EXPECT_EQ(w.trace().count("focus"), 1);
}

TEST_F(FrameTest, SwitchedOffObjectsAreNotUpdated) {
    Probe& p = probe("Rider");
    w.frame();
    p.gameObject().SetActive(false);
    w.frame(3);
    EXPECT_EQ(p.updates, 1);
}

TEST_F(FrameTest, FixedStepsFollowScaledGameTime) {
    Probe& p = probe("Body");
    w.engine().SetFixedStep(0.03f);
    w.seconds(0.6f);  // 36 frames of 1/60 s: 0.6 s of game time
    // 0.6 s / 0.03 s = 20 steps.
    EXPECT_EQ(p.fixedUpdates, 20);
    w.engine().SetTimeScale(0.1f);
    w.seconds(0.6f);  // 0.06 s of game time
    // 0.06 s of game time adds 2 steps. The step keeps its length in game time, so a slower scale
    // gives fewer steps, not shorter ones.
    EXPECT_EQ(p.fixedUpdates, 22);
    w.engine().SetTimeScale(0.0f);
    w.seconds(1.0f);
    EXPECT_EQ(p.fixedUpdates, 22);
    // Update still runs, with a frame time of 0.
    EXPECT_EQ(p.lastDelta, 0.0f);
}

TEST_F(FrameTest, ALongFrameIsCappedAndCannotSnowball) {
    Probe& p = probe("Body");
    w.engine().SetFixedStep(0.03f);
    w.engine().Frame(5.0f);
    EXPECT_NEAR(w.engine().clock().deltaTime(), 1.0f / 3.0f, 1e-6);
    // A third of a second at 0.03 s would call for 11 steps, so the count is held by the frame cap
    // or by the step limit, whichever is lower. Uncapped, 5 s would ask for over 160.
    EXPECT_LE(p.fixedUpdates, GameClock::kMaxFixedStepsPerFrame);
    EXPECT_NEAR(w.engine().clock().time(), 1.0 / 3.0, 1e-6);
}

TEST_F(FrameTest, DelayedCallsRunOnGameTime) {
    Probe& p = probe("GamePlay");
    w.frame();
    p.Invoke("ping", 1.0f);
    p.Invoke("noSuchOperation", 0.1f);  // does nothing
    w.seconds(0.9f);
    EXPECT_EQ(p.pings, 0);
    w.engine().SetTimeScale(0);
    w.seconds(5.0f);
    EXPECT_EQ(p.pings, 0);  // a frozen game holds it
    w.engine().SetTimeScale(1);
    // Only unfrozen time counts: 0.9 s before the freeze and 0.15 s now make 1.05 s, just past the
    // delay of 1 s.
    w.seconds(0.15f);
    EXPECT_EQ(p.pings, 1);
    w.seconds(2.0f);
    EXPECT_EQ(p.pings, 1);  // once
}

TEST_F(FrameTest, DelayedCallsSurviveSwitchingOffButNotDestruction) {
    Probe& off = probe("Off");
    Probe& gone = probe("Gone");
    w.frame();
    off.Invoke("ping", 0.5f);
    gone.Invoke("ping", 0.5f);
    off.gameObject().SetActive(false);
    w.scene().Destroy(gone.gameObject());
    ObjectRef offRef = off.gameObject().ref();
    w.seconds(1.0f);
    // Stops the test if the object is gone, before off.pings is read through a plain reference.
    ASSERT_TRUE(offRef);
    EXPECT_EQ(off.pings, 1);
    // The destroyed probe's own counter can no longer be read, so its silence is checked in the
    // log, which belongs to the fixture.
    EXPECT_EQ(log.end(), std::find(log.begin(), log.end(), "Gone:ping"));
}

TEST_F(FrameTest, RoutinesWaitOnGameTimeAndStopWhenSwitchedOff) {
    Probe& p = probe("Fader");
    w.frame();
    p.StartRoutine(p.steps());
    EXPECT_EQ(lastStep(), "Fader:step 0");  // runs at once up to its first wait
    w.seconds(0.5f);
    EXPECT_EQ(lastStep(), "Fader:step 1");
    w.engine().SetTimeScale(0);
    w.seconds(3);
    EXPECT_EQ(lastStep(), "Fader:step 1");
    w.engine().SetTimeScale(1);
    w.seconds(1.0f);
    EXPECT_EQ(lastStep(), "Fader:step 2");
    EXPECT_EQ(w.engine().scheduler().runningRoutines(), 0u);

    // Second run: the routine is switched off while it waits after step 0. Unlike a call delayed
    // with Invoke, it is dropped rather than left to finish.
    log.clear();
    p.StartRoutine(p.steps());
    p.gameObject().SetActive(false);
    w.seconds(2);
    EXPECT_EQ(steps(), std::vector<std::string>{"Fader:step 0"});
    EXPECT_EQ(w.engine().scheduler().runningRoutines(), 0u);
}

TEST_F(FrameTest, ARoutineBegunByARoutineStartsAtOnce) {
    Probe& p = probe("Cut");
    w.frame();
    EXPECT_EQ(p.gameObject().SendMessage("spawner"), 1);  // a routine started by name
    ASSERT_GE(steps().size(), 2u);
    // Step 0 comes before the spawner's last entry, so the inner routine ran to its first wait
    // inside the call that began it, not on a later frame.
    EXPECT_EQ(steps()[steps().size() - 2], "Cut:step 0");
    EXPECT_EQ(lastStep(), "Cut:spawner done");
    w.seconds(2);
    EXPECT_EQ(lastStep(), "Cut:step 2");
}

TEST_F(FrameTest, DestroyingAnObjectDropsItsRoutines) {
    Probe& p = probe("Marker");
    w.frame();
    p.StartRoutine(p.steps());
    // Destroyed during the wait after step 0, so steps 1 and 2 must not appear although 2 s is
    // long enough for both.
    w.scene().Destroy(p.gameObject());
    w.seconds(2);
    EXPECT_EQ(w.engine().scheduler().runningRoutines(), 0u);
    EXPECT_EQ(steps(), std::vector<std::string>{"Marker:step 0"});
}

TEST_F(FrameTest, ContactSeamReachesEnabledBehavioursOfActiveObjects) {
    Probe& car = probe("Car");
    SceneObject& zone = w.make("wining");
    w.frame();
    RaiseContact(car.gameObject(), ContactEvent::TriggerEnter, Contact{&zone, &zone});
    // The object stays active, so the enabled flag alone must keep the exit event from arriving.
    car.SetEnabled(false);
    RaiseContact(car.gameObject(), ContactEvent::TriggerExit, Contact{&zone, &zone});
    EXPECT_EQ(std::count(log.begin(), log.end(), "Car:enter wining"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Car:exit wining"), 0);
}

TEST_F(FrameTest, TimeScaleAndAudioPauseAreTracedAndSurviveSceneLoads) {
    w.engine().SetTimeScale(0);
    w.engine().SetAudioPaused(true);
    w.engine().scenes().NewEmptyScene("Next");
    EXPECT_EQ(w.engine().timeScale(), 0.0f);
    EXPECT_TRUE(w.engine().audioPaused());
    // A count of 1 also shows that loading the scene did not set the scale a second time.
    EXPECT_EQ(w.trace().count("timescale"), 1);
    EXPECT_EQ(w.trace().count("audio", "\"paused\":true"), 1);
}

}  // namespace
}  // namespace rm
