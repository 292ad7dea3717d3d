// Tweens run on every object that bobs, spins or slides, every frame: the
// steady state must not touch the heap.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/trace.h"
#include "platform/scene/registry.h"
#include "platform/tween/tweener.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

TEST(TweenerAllocations, SteadyStateAdvanceAndRepeatedRequestsAllocateNothing) {
    TestWorld w;
    Trace trace;
    Tweener tw(&trace);
    // Longer than any small-string buffer, so a copy of it would allocate.
    const std::string op = "OnPickupFinishedSpinningAroundTheTrack";
    std::vector<SceneObject*> objs;
    SceneObject& parent = w.make("Track");
    // Odd pickups hang from the track and about a third of the moves below are local, so world and
    // local targets both occur on parented and unparented objects.
    for (int i = 0; i < 200; ++i) objs.push_back(&w.make("Pickup", i % 2 ? &parent : nullptr));

    // Builds the same three requests per object on each call, so after the first call the tweener
    // has to recognise them and let the running tweens go on.
    auto requestAll = [&] {
        for (std::size_t i = 0; i < objs.size(); ++i) {
            SceneObject& o = *objs[i];
            tw.MoveTo(o, {{"y", 2.5f}, {"time", 1.5f}, {"looptype", "pingPong"}, {"easetype", "easeInOutSine"},
                          {"islocal", i % 3 == 0}, {"oncomplete", op}, {"oncompletetarget", &parent}});
            tw.RotateTo(o, {{"y", 360}, {"time", 2}, {"looptype", "loop"}, {"easetype", "linear"}});
            tw.ScaleTo(o, {{"scale", Vec3(1.2f, 1.2f, 1.2f)}, {"speed", 0.5f}, {"looptype", "PingPong"}});
        }
    };
    requestAll();
    ASSERT_EQ(tw.activeCount(), objs.size() * 3);
    const int started = trace.count("tween");
    // One step outside the counted block, so that work done once on the first step is not held
    // against the steady state.
    tw.Advance(1.0f / 60);

    std::size_t allocations = 0;
    {
        test::CountAllocations count;
        // 300 frames are 5 s, which takes the 1.5 s ping-pong and the 2 s loop through more than
        // one turnaround inside the count.
        for (int frame = 0; frame < 300; ++frame) {
            requestAll();
            tw.Advance(1.0f / 60);
        }
        // Read inside the block and checked after it, so the assertions are not counted.
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(trace.count("tween"), started);
    EXPECT_EQ(tw.activeCount(), objs.size() * 3);
}

TEST(TweenerAllocations, FinishedTweensLeaveWithoutAllocating) {
    TestWorld w;
    Tweener tw;
    tw.Reserve(64);
    std::vector<SceneObject*> objs;
    for (int i = 0; i < 64; ++i) objs.push_back(&w.make("Coin"));
    for (SceneObject* o : objs) tw.MoveTo(*o, {{"x", 1}, {"time", 0.5f}, {"oncomplete", "NoSuchOperation"}});
    std::size_t allocations = 0;
    {
        test::CountAllocations count;
        // One second of frames for half-second tweens: the ends, the attempted completions and the
        // removals fall inside the count.
        for (int frame = 0; frame < 60; ++frame) tw.Advance(1.0f / 60);
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(tw.activeCount(), 0u);
}

// A prop that swings back and forth asks for each leg from the last one's
// completion: a new tween every leg. Once each prop has run a leg or two, the
// next ones reuse what the finished ones left, and a trace nobody keeps or
// writes is not built at all. Kept, each start still shows in it.
class Swinger : public Behaviour {
public:
    void Up() { Leg(2.0f, "Down"); }
    void Down() { Leg(0.0f, "Up"); }
    static void Describe(TypeInfo<Swinger>& t) { t.op("Up", &Swinger::Up).op("Down", &Swinger::Down); }

private:
    void Leg(float y, const char* next) {
        engine().tweens().MoveTo(gameObject(), {{"y", y}, {"delay", 0.05f}, {"speed", 40.0f}, {"easetype", "linear"},
                                                {"islocal", true}, {"oncomplete", next}, {"oncompletetarget", this}});
    }
};

TEST(TweenerAllocations, LegsStartedByCompletionsReuseWhatTheLastLegsLeft) {
    struct Case {
        bool keepTrace;
        bool allocationFree;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.keepTrace ? "trace kept" : "trace neither kept nor written");
        TestWorld w;
        static const bool registered = [] {
            TypeRegistry::Global().Register<Swinger>("Swinger");
            return true;
        }();
        (void)registered;
        w.engine().trace().SetKeepInMemory(c.keepTrace);
        std::vector<Swinger*> props;
        for (int i = 0; i < 50; ++i) props.push_back(w.make("Seat").AddComponent<Swinger>());
        for (std::size_t i = 0; i < props.size(); ++i) {
            if (i % 2) props[i]->Up();
            else props[i]->Down();
        }
        w.frame(30);
        const int started = w.engine().trace().count("tween");
        std::size_t allocations = 0;
        {
            test::CountAllocations count;
            w.frame(120);
            allocations = count.count();
        }
        // Every prop keeps swinging: a leg is 0.1 s with its delay, so a few
        // hundred tweens start in those frames.
        EXPECT_EQ(w.engine().tweens().activeCount(), props.size());
        EXPECT_EQ(allocations == 0, c.allocationFree) << allocations << " allocations";
        if (c.keepTrace) {
            EXPECT_GT(w.engine().trace().count("tween"), started + 500);
        }
    }
}

}  // namespace
}  // namespace rm
