// Requests repeated every frame: recognised word for word without a restart,
// yet read in full again whenever anything about them differs.
#include <gtest/gtest.h>

#include "platform/core/trace.h"
#include "platform/tween/tweener.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

TEST(RepeatRequest, OnlyTheSameWordsAndTheSameMeaningLeaveTheTweenRunning) {
    TestWorld w;
    test::Probe::RegisterOnce();
    Trace trace;
    Tweener tw(&trace);
    SceneObject& o = w.make("Car");
    SceneObject& listener = w.make("Listener");
    listener.AddComponent<test::Probe>();
    auto ask = [&](float z, const char* loop, SceneObject* target) {
        if (target)
            tw.MoveTo(o, {{"z", z}, {"time", 2}, {"looptype", loop}, {"oncomplete", "ping"}, {"oncompletetarget", target}});
        else
            tw.MoveTo(o, {{"z", z}, {"time", 2}, {"looptype", loop}});
    };
    struct Step {
        const char* what;
        float z;
        const char* loop;
        bool withTarget;
        int started;  // tweens begun so far
    };
    const Step steps[] = {
        {"first request", 10, "loop", false, 1},
        {"the same again", 10, "loop", false, 1},
        {"another target value", 11, "loop", false, 2},
        {"the same in other letters", 11, "LOOP", false, 2},
        {"and the first spelling again", 11, "loop", false, 2},
        {"a completion target added", 11, "loop", true, 3},
        {"the same with its target", 11, "loop", true, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (int f = 0; f < 3; ++f) {
            ask(s.z, s.loop, s.withTarget ? &listener : nullptr);
            tw.Advance(1.0f / 60);
        }
        EXPECT_EQ(trace.count("tween"), s.started);
    }
    // Its completion target gone, the same words are a different request: one
    // with no completion to call, which begins anew (once).
    const ObjectRef gone = listener.ref();
    w.scene().Destroy(listener);
    w.frame();
    for (int f = 0; f < 3; ++f) {
        tw.MoveTo(o, {{"z", 11}, {"time", 2}, {"looptype", "loop"}, {"oncomplete", "ping"}, {"oncompletetarget", gone}});
        tw.Advance(1.0f / 60);
    }
    EXPECT_EQ(trace.count("tween"), 4);
}

}  // namespace
}  // namespace rm
