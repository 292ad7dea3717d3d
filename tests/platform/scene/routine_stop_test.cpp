// Switching an object off ends its routines there and then.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/scene/scene.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

using test::Probe;

// A fader that switches its own object off halfway through its routine.
struct SelfHider : Behaviour {
    // Holds how far the routine got; it lives in the behaviour, so the test can still read it
    // after the routine has ended.
    std::vector<std::string> notes;
    Routine hide() {
        notes.push_back("shown");
        // Switching off does not unwind the running body: the next line still executes, and the
        // routine ends when it reaches the co_await.
        gameObject().SetActive(false);
        notes.push_back("hidden");
        co_await Wait(0.5f);
        notes.push_back("after the wait");
    }
};

// The name becomes part of the generated test name, so it must be unique and hold only letters,
// digits or underscores.
struct OffCase {
    const char* name;
    // Switches the fader (or what holds it) off, and maybe back on, within one frame.
    std::function<void(SceneObject& fader, SceneObject& holder)> act;
};

const OffCase kOffCases[] = {
    {"SwitchedOff", [](SceneObject& f, SceneObject&) { f.SetActive(false); }},
    {"OffAndOnBeforeTheSchedulerRuns",
     [](SceneObject& f, SceneObject&) {
         // Off and on again with no frame between: a stop that waited for the scheduler would find
         // the object active and miss the change.
         f.SetActive(false);
         f.SetActive(true);
     }},
    {"HolderOffAndOn",
     [](SceneObject&, SceneObject& h) {
         h.SetActive(false);
         h.SetActive(true);
     }},
    {"MovedUnderAnOffObjectAndBack",
     [](SceneObject& f, SceneObject& h) {
         // Here the fader's own flag never changes. It turns inactive only through its new parent,
         // and turns active again when put back under the holder.
         SceneObject& shelf = f.scene().CreateObject("Shelf");
         shelf.SetActive(false);
         f.transform().SetParent(&shelf.transform(), true);
         f.transform().SetParent(&h.transform(), true);
     }},
};

void PrintTo(const OffCase& c, std::ostream* os) { *os << c.name; }

class RoutineStop : public ::testing::TestWithParam<OffCase> {};

TEST_P(RoutineStop, EndsTheRoutinesAtOnceForGood) {
    Probe::RegisterOnce();
    TestWorld w;
    std::vector<std::string> log;
    SceneObject& holder = w.make("Holder");
    Probe& p = *w.make("Fader", &holder).AddComponent<Probe>();
    p.log = &log;
    w.frame();
    p.StartRoutine(p.steps());
    // Without a running routine here, the zero count after the action would prove nothing.
    ASSERT_EQ(w.engine().scheduler().runningRoutines(), 1u);

    GetParam().act(p.gameObject(), holder);
    EXPECT_EQ(w.engine().scheduler().runningRoutines(), 0u) << "stopped before the scheduler runs";
    // Everything is switched back on, so a routine that was only paused would get its chance to
    // resume.
    p.gameObject().SetActive(true);
    holder.SetActive(true);
    // Two seconds is enough for an undisturbed Probe to reach step 2, as
    // OtherObjectsKeepTheirRoutines shows, so a survivor would have logged step 1.
    w.seconds(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Fader:step 0"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Fader:step 1"), 0);
}

INSTANTIATE_TEST_SUITE_P(Object, RoutineStop, ::testing::ValuesIn(kOffCases),
                         [](const ::testing::TestParamInfo<OffCase>& i) { return std::string(i.param.name); });

TEST(RoutineStopSelf, ARoutineSwitchingItsOwnObjectOffEndsAtItsNextWait) {
    TestWorld w;
    auto& hider = *w.make("Hint").AddComponent<SelfHider>();
    w.frame();
    hider.StartRoutine(hider.hide());
    // StartRoutine runs the body up to its first wait before returning, so both notes are there
    // without another frame.
    EXPECT_EQ(hider.notes, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(w.engine().scheduler().runningRoutines(), 0u);
    hider.gameObject().SetActive(true);
    w.seconds(1);
    EXPECT_EQ(hider.notes, (std::vector<std::string>{"shown", "hidden"}));
}

TEST(RoutineStopSelf, OtherObjectsKeepTheirRoutines) {
    Probe::RegisterOnce();
    TestWorld w;
    std::vector<std::string> log;
    Probe& a = *w.make("A").AddComponent<Probe>();
    Probe& b = *w.make("B").AddComponent<Probe>();
    a.log = b.log = &log;
    w.frame();
    a.StartRoutine(a.steps());
    b.StartRoutine(b.steps());
    // Both routines have started by now, so the stop must pick out those of one object from a
    // shared scheduler.
    a.gameObject().SetActive(false);
    w.seconds(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B:step 2"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:step 1"), 0);
}

}  // namespace
}  // namespace rm
