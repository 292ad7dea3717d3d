// Tweens run on every object that bobs, spins or slides, every frame: the
// steady state must not touch the heap.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/trace.h"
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

}  // namespace
}  // namespace rm
