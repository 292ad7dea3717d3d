/*
 * Drives a Tweener by hand with chosen time steps and checks what it does to transforms,
 * completion calls and its trace. A test sets up objects in a TestWorld, asks for a move, rotation
 * or scale through options or a parsed request, calls Advance with seconds, then reads the object
 * back. Completions travel by operation name to TweenProbe behaviours, which record them and may
 * run a hook that calls the tweener again in the middle of an Advance. A start writes one "tween"
 * entry to the trace, so counting entries tells a restart from a repeat that was ignored.
 */
#include "platform/tween/tweener.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/trace.h"
#include "platform/scene/registry.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

// Records the completion operations it receives; "Chain" runs a hook so a
// completion can start more tweens from inside Advance.
class TweenProbe : public Behaviour {
public:
    // Completions find these methods by the text given here, so the names must match the
    // "oncomplete" strings used in the tests.
    static void Describe(TypeInfo<TweenProbe>& t) {
        t.op("Arrived", &TweenProbe::Arrived);
        t.op("Chain", &TweenProbe::Chain);
    }
    void Arrived() { calls.push_back("Arrived"); }
    // The call is recorded before the hook runs, so it shows even when the hook starts or stops
    // tweens. An unset hook is allowed; calling an empty std::function would throw.
    void Chain() {
        calls.push_back("Chain");
        if (hook) hook();
    }
    std::vector<std::string> calls;
    std::function<void()> hook;
};

// The tolerance is absolute and applies to each component by itself, not to the distance between
// the two vectors.
void ExpectVec(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Heading of the object's forward axis about world up, in [0, 360).
float Heading(const Transform& t) {
    const Vec3 f = t.forward();
    // With x as the first argument, +z reads as 0 and +x as 90. atan2 gives negative angles for
    // the other half turn, so -135 comes back as 225.
    float deg = glm::degrees(std::atan2(f.x, f.z));
    return deg < 0 ? deg + 360.0f : deg;
}

// GoogleTest builds a new fixture for each test, so no test sees another's objects, trace entries
// or running tweens. Cases looped inside one test do share them.
class TweenerTest : public ::testing::Test {
protected:
    TweenerTest() : tw(&trace) {
        // The registry is global while this constructor runs once per test, so a function-local
        // static keeps the registration to a single run per process.
        static bool registered = [] {
            TypeRegistry::Global().Register<TweenProbe>("TweenProbe");
            return true;
        }();
        (void)registered;
    }
    SceneObject& make(const char* name, SceneObject* parent = nullptr) { return w.make(name, parent); }
    // Each call adds another probe, so calling it twice on one object gives two separate
    // listeners.
    TweenProbe& probe(SceneObject& o) { return *o.AddComponent<TweenProbe>(); }

    TestWorld w;
    Trace trace;
    // Declared after the world and the trace, so it is destroyed before both and the trace pointer
    // it was given stays valid for its whole life.
    Tweener tw;
};

TEST_F(TweenerTest, WorldOrLocalMoveOnAParentedObject) {
    struct Case {
        const char* label;
        bool local;
        // World x 5 under a parent at 10 with scale 2 is (5 - 10) / 2 = -2.5 locally. Local x 5 is
        // 10 + 2 * 5 = 20 in the world.
        Vec3 wantLocal, wantWorld;
    };
    // Parent at (10, 3, 0) scaled by 2: a local unit is two world units.
    const Case cases[] = {
        {"world by default", false, {-2.5f, 0, 0}, {5, 3, 0}},
        {"local when asked", true, {5, 0, 0}, {20, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject& parent = make("Parent");
        parent.transform().SetLocalPosition({10, 3, 0});
        parent.transform().SetLocalScale({2, 2, 2});
        SceneObject& child = make("Child", &parent);

        if (c.local) tw.MoveTo(child, {{"x", 5}, {"time", 1}, {"easetype", "linear"}, {"islocal", true}});
        else tw.MoveTo(child, {{"x", 5}, {"time", 1}, {"easetype", "linear"}});
        tw.Advance(0.5f);
        // Half the local target is right for both cases because the child starts at the local
        // origin. In the world case x goes from 10 to 5, stands at 7.5 halfway, and that is -1.25
        // locally.
        ExpectVec(child.transform().localPosition(), c.wantLocal * 0.5f);
        tw.Advance(0.5f);
        ExpectVec(child.transform().localPosition(), c.wantLocal);
        ExpectVec(child.transform().position(), c.wantWorld);
        EXPECT_FALSE(tw.IsTweening(child));
    }
}

TEST_F(TweenerTest, WorldRotationUnderATurnedParent) {
    SceneObject& parent = make("Parent");
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    SceneObject& child = make("Child", &parent);
    tw.RotateTo(child, {{"y", 180}, {"time", 1}, {"easetype", "linear"}});
    tw.Advance(1.0f);
    EXPECT_NEAR(Heading(child.transform()), 180.0f, 1e-3f);
    // The parent already supplies 90 of the 180 degrees asked for in world space, so the child's
    // own rotation must hold only the other 90.
    EXPECT_NEAR(child.transform().localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenerTest, OnlyTheAxesGivenMove) {
    struct Case {
        const char* label;
        TweenKind kind;
        // Wrapping the request in a function lets one loop body serve all three kinds, with the
        // kind choosing which part of the transform is set and read.
        std::function<void(Tweener&, SceneObject&)> request;
        Vec3 start, mid, end;
    };
    const Case cases[] = {
        {"move y", TweenKind::Move,
         [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"y", 10}, {"time", 2}, {"easetype", "linear"}}); },
         {1, 2, 3}, {1, 6, 3}, {1, 10, 3}},
        {"move all by vector", TweenKind::Move,
         [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"position", Vec3(3, 4, 5)}, {"time", 2}, {"easetype", "linear"}}); },
         {1, 2, 3}, {2, 3, 4}, {3, 4, 5}},
        {"scale z", TweenKind::Scale,
         [](Tweener& t, SceneObject& o) { t.ScaleTo(o, {{"z", 3}, {"time", 2}, {"easetype", "linear"}}); },
         {1, 2, 1}, {1, 2, 2}, {1, 2, 3}},
        {"scale all by vector", TweenKind::Scale,
         [](Tweener& t, SceneObject& o) { t.ScaleTo(o, {{"SCALE", Vec3(2, 2, 2)}, {"time", 2}, {"easetype", "linear"}}); },
         {1, 1, 1}, {1.5f, 1.5f, 1.5f}, {2, 2, 2}},
        {"rotate x, y and z held", TweenKind::Rotate,
         [](Tweener& t, SceneObject& o) { t.RotateTo(o, {{"x", 40}, {"time", 2}, {"easetype", "linear"}}); },
         {0, 30, 20}, {20, 30, 20}, {40, 30, 20}},
        {"rotate all by vector", TweenKind::Rotate,
         [](Tweener& t, SceneObject& o) { t.RotateTo(o, {{"rotation", Vec3(20, 60, 40)}, {"time", 2}, {"easetype", "linear"}}); },
         {0, 30, 20}, {10, 45, 30}, {20, 60, 40}},
    };
    auto read = [](TweenKind k, const Transform& t) {
        // Moves and rotations are read in world space, the default for requests without "islocal",
        // while scale is read as the local scale. The boxes have no parent, so world and local
        // agree here anyway.
        return k == TweenKind::Move ? t.position() : k == TweenKind::Rotate ? t.eulerAngles() : t.localScale();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject& o = make("Box");
        switch (c.kind) {
            case TweenKind::Move: o.transform().SetPosition(c.start); break;
            case TweenKind::Rotate: o.transform().SetEulerAngles(c.start); break;
            case TweenKind::Scale: o.transform().SetLocalScale(c.start); break;
        }
        c.request(tw, o);
        tw.Advance(1.0f);
        // One second of a two second linear tween is the midpoint, so "rotate all" must read (10,
        // 45, 30) between (0, 30, 20) and (20, 60, 40). The wider tolerance leaves room for angles
        // read back from a rotation.
        ExpectVec(read(c.kind, o.transform()), c.mid, 1e-3f);
        tw.Advance(1.0f);
        ExpectVec(read(c.kind, o.transform()), c.end, 1e-3f);
    }
}

TEST_F(TweenerTest, MoveLeavesOtherAxesToWhateverElseDrivesThem) {
    SceneObject& o = make("Box");
    tw.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}});
    tw.Advance(0.5f);
    o.transform().SetPosition({o.transform().position().x, 7, 0});  // say, a bobbing behaviour
    tw.Advance(0.25f);
    // x is at 0.75 of the way to 10, and y keeps the 7 written from outside. A tween that wrote
    // back the whole position it started from would pull y to 0 again.
    ExpectVec(o.transform().position(), {7.5f, 7, 0});
}

TEST_F(TweenerTest, DefaultsAreOneSecondEaseOutExpo) {
    SceneObject& o = make("Box");
    tw.MoveTo(o, {{"x", 10}});
    tw.Advance(0.5f);
    // The expected value comes from Evaluate itself, so this pins down which ease and duration are
    // the defaults, not the shape of the curve.
    EXPECT_NEAR(o.transform().position().x, 10 * Evaluate(Ease::EaseOutExpo, 0.5f), 1e-4f);
    tw.Advance(0.5f);
    // Compared exactly: a finished tween has to land on its target, with no rounding left over
    // from the last step.
    EXPECT_EQ(o.transform().position().x, 10.0f);
    EXPECT_FALSE(tw.IsTweening(o));
}

TEST_F(TweenerTest, SpeedSetsTheDurationFromTheDistanceAtStart) {
    struct Case {
        const char* label;
        TweenKind kind;
        float speed, wantDuration;
    };
    // Move (0,0,0) -> (6,8,0) is 10 units; rotate y 0 -> 90 is 90 degrees; scale 1 -> 3 on x is 2.
    const Case cases[] = {
        {"move", TweenKind::Move, 5, 2},
        {"rotate", TweenKind::Rotate, 45, 2},
        {"scale", TweenKind::Scale, 4, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject& o = make("Box");
        switch (c.kind) {
            // The time of 100 is there to be overruled. With a speed given, the duration is 10
            // units / 5 = 2 s, and the trace check below would catch the 100.
            case TweenKind::Move: tw.MoveTo(o, {{"x", 6}, {"y", 8}, {"speed", c.speed}, {"time", 100}}); break;
            case TweenKind::Rotate: tw.RotateTo(o, {{"y", 90}, {"speed", c.speed}}); break;
            case TweenKind::Scale: tw.ScaleTo(o, {{"x", 3}, {"speed", c.speed}}); break;
        }
        ASSERT_NE(trace.last("tween"), nullptr);
        EXPECT_FLOAT_EQ((*trace.last("tween"))["duration"].get<float>(), c.wantDuration);
        // At 99% of the expected duration the tween must still run. The last 1% plus 0.0001 s then
        // carries it past the end in spite of float rounding, so the real length is bounded from
        // both sides.
        tw.Advance(c.wantDuration * 0.99f);
        EXPECT_TRUE(tw.IsTweening(o, c.kind));
        tw.Advance(c.wantDuration * 0.01f + 1e-4f);
        EXPECT_FALSE(tw.IsTweening(o, c.kind));
    }
}

TEST_F(TweenerTest, DelayHoldsTheStartAndTheRestOfTheFrameCounts) {
    SceneObject& o = make("Box");
    tw.MoveTo(o, {{"x", 10}, {"time", 1}, {"delay", 0.5f}, {"easetype", "linear"}});
    tw.Advance(0.4f);
    EXPECT_EQ(o.transform().position().x, 0.0f);
    tw.Advance(0.35f);  // 0.1 of delay left, 0.25 of motion
    EXPECT_NEAR(o.transform().position().x, 2.5f, 1e-4f);
    // The 0.25 s of motion already done plus 0.75 s fills the one second, so the whole request
    // takes 1.5 s with its delay.
    tw.Advance(0.75f);
    EXPECT_EQ(o.transform().position().x, 10.0f);
    EXPECT_FALSE(tw.IsTweening(o));
}

TEST_F(TweenerTest, LoopModes) {
    struct Case {
        const char* loop;
        // For x 0 to 10 in 1 s, a ping-pong at 1.25 s is a quarter of the way back, at 7.5. At
        // exactly 2.0 s both loop modes stand at 0: a "loop" begins its next round there instead
        // of resting on 10.
        float x[4];  // at 0.25, 1.25, 1.75, 2.0 s
        bool stillRunning;
    };
    const Case cases[] = {
        {"none", {2.5f, 10, 10, 10}, false},
        {"loop", {2.5f, 2.5f, 7.5f, 0}, true},
        {"pingPong", {2.5f, 7.5f, 2.5f, 0}, true},
        {"PINGPONG", {2.5f, 7.5f, 2.5f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        SceneObject& o = make("Box");
        probe(o);
        tw.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"looptype", c.loop}, {"oncomplete", "Arrived"}});
        // These steps and their sums are exact in binary, so the last one hits the 2.0 s boundary
        // itself and not a point just before it, where "loop" would read nearly 10.
        const float steps[] = {0.25f, 1.0f, 0.5f, 0.25f};
        for (int i = 0; i < 4; ++i) {
            tw.Advance(steps[i]);
            EXPECT_NEAR(o.transform().position().x, c.x[i], 1e-3f) << "step " << i;
        }
        EXPECT_EQ(tw.IsTweening(o), c.stillRunning);
        // Loops never end, so they never complete.
        EXPECT_EQ(o.GetComponent<TweenProbe>()->calls.size(), c.stillRunning ? 0u : 1u);
    }
}

TEST_F(TweenerTest, RotationTargetsAreNotShortened) {
    SceneObject& o = make("Wheel");
    tw.RotateTo(o, {{"y", 1080}, {"time", 1}, {"easetype", "linear"}});
    // Three whole turns: a shortened 1080 would be no turn at all.
    struct Sample {
        float at, heading;
    };
    // The angle is 1080 times the time, taken modulo 360: 1/12 s gives 90, 0.25 s gives 270, 0.5 s
    // gives 540 or 180, 2/3 s gives 720 or 0, and 0.75 s gives 810 or 90.
    const Sample samples[] = {{1.0f / 12, 90}, {0.25f, 270}, {0.5f, 180}, {2.0f / 3, 0}, {0.75f, 90}};
    float now = 0;
    for (const Sample& s : samples) {
        // Sample times count from the start but Advance takes a step, so only the time since the
        // previous sample is passed.
        tw.Advance(s.at - now);
        now = s.at;
        const float h = Heading(o.transform());
        // The difference is wrapped into the range around zero so that headings on either side of
        // north compare as close. A heading of 359.98 against 0 becomes 899.98 mod 360 = 179.98,
        // less 180 = -0.02.
        EXPECT_NEAR(std::fmod(h + 360.0f - s.heading + 180.0f, 360.0f) - 180.0f, 0.0f, 0.05f) << "at " << s.at;
    }
    // Backwards past zero is not shortened either: 0 -> -270 turns the long way.
    SceneObject& b = make("Back");
    tw.RotateTo(b, {{"y", -270}, {"time", 1}, {"easetype", "linear"}});
    tw.Advance(0.5f);
    // Half of -270 is -135, which Heading reports as 225. Taking the short way to the same final
    // facing would turn through +90 and read 45 here.
    EXPECT_NEAR(Heading(b.transform()), 360.0f - 135.0f, 0.05f);
}

// Besides letter case, the two forms of the request differ in how values are passed: a string
// object or a literal, 10 or 10.0, a pointer or a ref. None of that may count as a change.
TEST_F(TweenerTest, AnIdenticalRequestEveryFrameDoesNotRestart) {
    SceneObject& o = make("Box");
    SceneObject& other = make("Listener");
    probe(other);
    const std::string op = "Arrived";
    float last = -1;
    int frames = 0;
    // The cap only ends the loop if the tween never arrives. Normally it stops through the break
    // at x 10.
    while (frames < 200) {
        // Names and ease differ in case only; the request is the same.
        if (frames % 2)
            tw.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", op}, {"oncompletetarget", &other}});
        else
            tw.MoveTo(o, {{"X", 10.0}, {"Time", 1}, {"EaseType", "LINEAR"}, {"OnComplete", "Arrived"}, {"OnCompleteTarget", other.ref()}});
        if (!tw.IsTweening(o)) break;
        tw.Advance(0.125f);
        ++frames;
        EXPECT_GT(o.transform().position().x, last);
        last = o.transform().position().x;
        // Leave before asking again: the tween has ended by now, so the same request would no
        // longer be a repeat of a running one.
        if (last >= 10.0f) break;
    }
    // Eight steps of 0.125 s make exactly the one second asked for, which holds only if no repeat
    // set the clock back.
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(trace.count("tween"), 1);
    EXPECT_EQ(other.GetComponent<TweenProbe>()->calls, std::vector<std::string>{"Arrived"});
}

TEST_F(TweenerTest, AnyDifferenceReplacesTheRunningTweenFromWhereItIs) {
    // This object has no probe. It serves only as a different completion target, so that case
    // differs from the base request in nothing else.
    SceneObject& elsewhere = make("Elsewhere");
    const TweenOptions base = {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", "Arrived"}};
    struct Case {
        const char* label;
        std::function<void(Tweener&, SceneObject&)> second;
    };
    const Case cases[] = {
        {"target value", [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"x", 20}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", "Arrived"}}); }},
        {"extra axis", [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"x", 10}, {"y", 0}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", "Arrived"}}); }},
        {"time", [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"x", 10}, {"time", 2}, {"easetype", "linear"}, {"oncomplete", "Arrived"}}); }},
        {"speed", [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"x", 10}, {"speed", 5}, {"easetype", "linear"}, {"oncomplete", "Arrived"}}); }},
        {"delay", [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"x", 10}, {"time", 1}, {"delay", 0.1f}, {"easetype", "linear"}, {"oncomplete", "Arrived"}}); }},
        {"ease", [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"x", 10}, {"time", 1}, {"oncomplete", "Arrived"}}); }},
        {"loop", [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"looptype", "loop"}, {"oncomplete", "Arrived"}}); }},
        {"space", [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"islocal", true}, {"oncomplete", "Arrived"}}); }},
        {"completion", [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", "Chain"}}); }},
        {"no completion", [](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}}); }},
        {"completion target", [&elsewhere](Tweener& t, SceneObject& o) { t.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", "Arrived"}, {"oncompletetarget", &elsewhere}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject& o = make("Box");
        probe(o);
        trace.clear();
        tw.MoveTo(o, base);
        tw.Advance(0.5f);
        const float mid = o.transform().position().x;
        c.second(tw, o);
        // One entry for the base request and one for the changed one. The active count below then
        // shows that the second took the first one's place instead of running beside it.
        EXPECT_EQ(trace.count("tween"), 2);
        EXPECT_EQ(tw.activeCount(), 1u);
        // A fresh start from the current value: nothing jumps.
        tw.Advance(0.0f);
        EXPECT_EQ(o.transform().position().x, mid);
        tw.Advance(0.01f);
        // The bound allows for the quickest starts: going on to 20 covers 15 units a second, or
        // 0.15 here, and the case without an ease uses the default easeOutExpo, which is fastest
        // at its beginning.
        EXPECT_NEAR(o.transform().position().x, mid, 0.6f);
        // Past the first request's end, short of every second one's.
        tw.Advance(0.6f);
        // By now 1.11 s have passed since the base request, which would have ended at 1 s, but
        // only 0.61 s since the second. At speed 5 the remaining 5 units also take 1 s. An empty
        // list means the replaced tween never completed.
        EXPECT_TRUE(o.GetComponent<TweenProbe>()->calls.empty());
        // Boxes from earlier cases stay in the world, so their tweens must be cleared or the next
        // case's active count would not be 1.
        tw.StopAll();
    }
}

TEST_F(TweenerTest, MoveRotateAndScaleRunSideBySide) {
    SceneObject& o = make("Box");
    tw.MoveTo(o, {{"x", 4}, {"time", 1}, {"easetype", "linear"}});
    tw.RotateTo(o, {{"y", 90}, {"time", 1}, {"easetype", "linear"}});
    tw.ScaleTo(o, {{"y", 3}, {"time", 1}, {"easetype", "linear"}});
    EXPECT_EQ(tw.activeCount(), 3u);
    tw.Advance(0.5f);
    ExpectVec(o.transform().position(), {2, 0, 0});
    EXPECT_NEAR(o.transform().eulerAngles().y, 45.0f, 1e-3f);
    ExpectVec(o.transform().localScale(), {1, 2, 1});
    tw.Stop(o, TweenKind::Rotate);
    EXPECT_TRUE(tw.IsTweening(o, TweenKind::Move));
    EXPECT_FALSE(tw.IsTweening(o, TweenKind::Rotate));
    tw.Advance(0.5f);
    ExpectVec(o.transform().position(), {4, 0, 0});
    // The stopped rotation stays at the 45 degrees it had reached while the move and the scale run
    // on to their ends.
    EXPECT_NEAR(o.transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(tw.activeCount(), 0u);
}

// The target object carries two probes: a completion sent to the object
// reaches both, one sent to a behaviour reaches that behaviour alone.
TEST_F(TweenerTest, CompletionGoesOnceByNameToItsTarget) {
    enum class To { Default, Object, Behaviour };
    enum class Gone { Nothing, Object, Behaviour };
    struct Case {
        const char* label;
        To to;
        Gone gone;
        int onTweened, onFirst, onSecond;   // calls heard on the tweened object and by the target's two probes
    };
    const Case cases[] = {
        {"the tweened object by default", To::Default, Gone::Nothing, 1, 0, 0},
        {"every behaviour of the object given", To::Object, Gone::Nothing, 0, 1, 1},
        {"the behaviour given, alone", To::Behaviour, Gone::Nothing, 0, 1, 0},
        {"nobody when the target is gone", To::Object, Gone::Object, 0, 0, 0},
        {"nobody when the behaviour's object is gone", To::Behaviour, Gone::Object, 0, 0, 0},
        {"nobody when the behaviour was taken off its object", To::Behaviour, Gone::Behaviour, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject& o = make("Box");
        SceneObject& t = make("Target");
        TweenProbe& po = probe(o);
        TweenProbe& first = probe(t);
        TweenProbe& second = probe(t);
        switch (c.to) {
            case To::Default: tw.ScaleTo(o, {{"x", 2}, {"time", 0.5f}, {"oncomplete", "Arrived"}}); break;
            case To::Object:
                tw.ScaleTo(o, {{"x", 2}, {"time", 0.5f}, {"oncomplete", "Arrived"}, {"oncompletetarget", &t}});
                break;
            case To::Behaviour:
                tw.ScaleTo(o, {{"x", 2}, {"time", 0.5f}, {"oncomplete", "Arrived"}, {"oncompletetarget", &first}});
                break;
        }
        if (c.gone == Gone::Object) {
            // Destroy is followed at once by RemoveDestroyed because no engine frame runs here to
            // do the removal. After this t and both its probes are gone, so their references must
            // not be used again.
            w.scene().Destroy(t);
            w.scene().RemoveDestroyed();
        } else if (c.gone == Gone::Behaviour) {
            t.RemoveComponent(first);
        }
        // One second is twice the tween's length, so a completion sent a second time would show up
        // in the counts.
        for (int i = 0; i < 10; ++i) tw.Advance(0.1f);
        EXPECT_EQ(static_cast<int>(po.calls.size()), c.onTweened);
        // The probes are read only where they still exist. With the whole object gone neither may
        // be touched, and with one behaviour removed only the second is left.
        if (c.gone == Gone::Nothing) {
            EXPECT_EQ(static_cast<int>(first.calls.size()), c.onFirst);
            EXPECT_EQ(static_cast<int>(second.calls.size()), c.onSecond);
        } else if (c.gone == Gone::Behaviour) {
            EXPECT_TRUE(second.calls.empty()) << "the other behaviour on the object does not hear it instead";
        }
        // Losing the listener does not stop the tween: the scale reaches its target in every case,
        // including those where nobody hears of it.
        EXPECT_EQ(o.transform().localScale().x, 2.0f);
    }
}

// Asked again every frame with the same behaviour as target, the tween runs
// on; naming another behaviour, or the object, is a new request.
TEST_F(TweenerTest, TheBehaviourTargetIsPartOfTheRequest) {
    SceneObject& o = make("Box");
    TweenProbe& first = probe(o);
    TweenProbe& second = probe(o);
    auto ask = [&](const TweenOption& target) {
        tw.MoveTo(o, {{"x", 1}, {"time", 1.0f}, {"easetype", "linear"}, {"oncomplete", "Arrived"}, target});
    };
    for (int i = 0; i < 5; ++i) {
        ask({"oncompletetarget", &first});
        tw.Advance(0.1f);
    }
    // Had each repeat begun a new one second tween from the current position, x would have gone
    // 0.1, 0.19, 0.271 and on to about 0.41 instead of 0.5.
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f) << "the repeated request did not restart";
    ask({"oncompletetarget", &second});
    tw.Advance(0.1f);
    // The new tween has 0.5 left to cover in a full second, so a tenth of that is added: 0.55.
    EXPECT_NEAR(o.transform().position().x, 0.5f + 0.5f * 0.1f, 1e-4f) << "replaced from where it stood";
    ask({"oncompletetarget", &o});
    for (int i = 0; i < 10; ++i) tw.Advance(0.1f);
    // Only the third request runs to its end. The two it replaced, directly or in turn, must not
    // add calls, so the total is one for each probe.
    EXPECT_EQ(first.calls.size() + second.calls.size(), 2u) << "the object's completion reached both behaviours";
    EXPECT_EQ(first.calls, second.calls);

    TweenRequest parsed;
    parsed.kind = TweenKind::Scale;
    parsed.axis[0] = true;
    parsed.target = {3, 0, 0};
    parsed.duration = 0.2f;
    parsed.onComplete = "Arrived";
    parsed.onCompleteBehaviour = &second;
    tw.Start(o, parsed);
    tw.Advance(0.2f);
    EXPECT_EQ(first.calls.size(), 1u);
    // The first probe stays at one call and the second goes to two, so the behaviour pointer in
    // the parsed request picks a single listener just as the option does.
    EXPECT_EQ(second.calls.size(), 2u) << "a parsed request names its behaviour too";
}

TEST_F(TweenerTest, ACompletionMayStartTheNextTweenOnTheSameObject) {
    SceneObject& o = make("Shuttle");
    TweenProbe& p = probe(o);
    // Storage exactly full, so appending from inside Advance must move it.
    tw.Reserve(65);
    std::vector<SceneObject*> crowd;
    for (int i = 0; i < 64; ++i) {
        crowd.push_back(&make("Crowd"));
        // With 5 s to run, the crowd is still moving at the end of the test, so any entry lost or
        // damaged when the storage moves would show in the last check.
        tw.MoveTo(*crowd.back(), {{"y", 1}, {"time", 5}});
    }
    int legs = 0;
    // Runs inside Advance, while the tween that just ended is still being dealt with. Odd legs go
    // back to 0 and even ones to 10. The rotation target grows by 90 each leg, so it is a new
    // request every time.
    p.hook = [&] {
        ++legs;
        const float x = legs % 2 ? 0.0f : 10.0f;
        tw.MoveTo(o, {{"x", x}, {"time", 0.5f}, {"easetype", "linear"}, {"oncomplete", "Chain"}});
        tw.RotateTo(o, {{"y", 90.0f * legs}, {"time", 0.5f}});
    };
    tw.MoveTo(o, {{"x", 10}, {"time", 0.5f}, {"easetype", "linear"}, {"oncomplete", "Chain"}});
    tw.Advance(0.5f);
    EXPECT_EQ(legs, 1);
    // The new leg waits for the next frame rather than stepping in the one that started it.
    EXPECT_EQ(o.transform().position().x, 10.0f);
    tw.Advance(0.25f);
    EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-4f);
    tw.Advance(0.25f);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(o.transform().position().x, 0.0f);
    // Leg two has just started a move and a rotation, and those of leg one ended in this same
    // step, leaving two beside the crowd.
    EXPECT_EQ(tw.activeCount(), 64u + 2u);
    for (SceneObject* c : crowd) EXPECT_TRUE(tw.IsTweening(*c));
}

TEST_F(TweenerTest, ACompletionMayStopOrReplaceOtherTweens) {
    SceneObject& a = make("A");
    SceneObject& b = make("B");
    SceneObject& c = make("C");
    TweenProbe& p = probe(a);
    p.hook = [&] {
        tw.Stop(b);
        tw.MoveTo(c, {{"x", -5}, {"time", 1}, {"easetype", "linear"}});
    };
    // Started first so that its completion comes while the other two are still running: one is
    // then stopped and the other replaced in the same Advance.
    tw.MoveTo(a, {{"x", 1}, {"time", 0.5f}, {"oncomplete", "Chain"}});
    tw.MoveTo(b, {{"x", 1}, {"time", 5}, {"easetype", "linear"}});
    tw.MoveTo(c, {{"x", 5}, {"time", 5}, {"easetype", "linear"}});
    tw.Advance(0.5f);
    // Taken after the stop without assuming a value: the test asks only that b does not move from
    // here on.
    const float bx = b.transform().position().x;
    const float cx = c.transform().position().x;
    EXPECT_EQ(cx, 0.0f);  // replaced before its turn this frame: it waits for the next
    tw.Advance(0.5f);
    EXPECT_EQ(b.transform().position().x, bx);
    // The replacement started from 0 and has run half of its one second towards -5. The old target
    // of 5 has no more influence.
    EXPECT_NEAR(c.transform().position().x, -2.5f, 1e-4f);
    EXPECT_FALSE(tw.IsTweening(a));
    EXPECT_FALSE(tw.IsTweening(b));
    EXPECT_EQ(tw.activeCount(), 1u);
}

TEST_F(TweenerTest, PauseAndResumeAllTweensOfAnObject) {
    SceneObject& o = make("Box");
    SceneObject& other = make("Other");
    tw.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}});
    tw.ScaleTo(o, {{"x", 3}, {"time", 1}, {"easetype", "linear"}});
    tw.MoveTo(other, {{"x", 10}, {"time", 1}, {"easetype", "linear"}});
    tw.Advance(0.25f);
    tw.Pause(o);
    tw.Advance(0.5f);
    EXPECT_NEAR(o.transform().position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(o.transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(other.transform().position().x, 7.5f, 1e-4f);
    // Paused is not the same as ended: the tweens are still held and still count.
    EXPECT_TRUE(tw.IsTweening(o));
    tw.Resume(o);
    tw.Advance(0.25f);
    // Motion goes on from 0.25 s to 0.5 s. If the 0.5 s spent paused had counted, x would already
    // be at 10.
    EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(o.transform().localScale().x, 2.0f, 1e-4f);
}

TEST_F(TweenerTest, SetDurationKeepsTheProgressFraction) {
    struct Case {
        const char* loop;
        float newDuration, after, wantX;
    };
    // All start with time 2 and have run 0.5 s (a quarter) when the duration changes.
    const Case cases[] = {
        {"none", 1.0f, 0.25f, 5.0f},     // quarter of 1 s is 0.25 s, +0.25 s = half
        {"none", 4.0f, 1.0f, 5.0f},      // quarter of 4 s is 1 s, +1 s = half
        {"pingPong", 1.0f, 1.25f, 5.0f}, // 0.25 +1.25 = 1.5 s of a 1 s ping-pong: halfway back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loop) + " to " + std::to_string(c.newDuration));
        SceneObject& o = make("Box");
        tw.MoveTo(o, {{"x", 10}, {"time", 2}, {"easetype", "linear"}, {"looptype", c.loop}});
        tw.Advance(0.5f);
        tw.SetDuration(o, c.newDuration);
        tw.Advance(0.0f);
        // Changing the duration must not make the object jump. If the 0.5 s already run were kept
        // as seconds, a new length of 1 s would put x at 5, and 4 s would put it at 1.25.
        EXPECT_NEAR(o.transform().position().x, 2.5f, 1e-4f);
        tw.Advance(c.after);
        EXPECT_NEAR(o.transform().position().x, c.wantX, 1e-3f);
    }
}

TEST_F(TweenerTest, StopLeavesTheObjectWhereItIsWithoutCompleting) {
    SceneObject& o = make("Box");
    TweenProbe& p = probe(o);
    tw.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", "Arrived"}});
    tw.RotateTo(o, {{"y", 10}, {"time", 1}, {"oncomplete", "Arrived"}});
    tw.Advance(0.5f);
    tw.Stop(o);
    EXPECT_FALSE(tw.IsTweening(o));
    tw.Advance(1.0f);
    EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-4f);
    // Both requests named a completion and a full second passed after the stop, so an empty list
    // shows that stopping does not count as finishing.
    EXPECT_TRUE(p.calls.empty());
    // A stopped request is no longer running, so the same one starts afresh.
    tw.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", "Arrived"}});
    EXPECT_TRUE(tw.IsTweening(o));
}

TEST_F(TweenerTest, TweensOfADestroyedObjectAreDropped) {
    SceneObject& gone = make("Gone");
    SceneObject& stays = make("Stays");
    TweenProbe& p = probe(stays);
    // The listener is an object that survives and has a probe. If the tween outlived its own
    // object, its completion would therefore be heard.
    tw.MoveTo(gone, {{"x", 10}, {"time", 0.5f}, {"oncomplete", "Arrived"}, {"oncompletetarget", &stays}});
    tw.RotateTo(gone, {{"y", 10}, {"time", 0.5f}});
    tw.MoveTo(stays, {{"x", 10}, {"time", 2}});
    tw.Advance(0.1f);
    w.scene().Destroy(gone);
    w.scene().RemoveDestroyed();
    // A new object may take over the freed slot; it must not inherit anything.
    SceneObject& fresh = make("Fresh");
    EXPECT_FALSE(tw.IsTweening(fresh));
    tw.Advance(1.0f);
    // The other tween is 1.1 s into its 2 s, so it is the only one left.
    EXPECT_EQ(tw.activeCount(), 1u);
    EXPECT_TRUE(tw.IsTweening(stays));
    EXPECT_TRUE(p.calls.empty());
    // A tween tied to the freed slot and not to the object itself would have moved this one.
    EXPECT_EQ(fresh.transform().position().x, 0.0f);
}

TEST_F(TweenerTest, ASwitchedOffObjectKeepsTweening) {
    // The tweener only touches transforms; the active flag does not stop it.
    SceneObject& panel = make("Panel");
    panel.SetActive(false);
    tw.MoveTo(panel, {{"y", 4}, {"time", 1}, {"easetype", "linear"}});
    tw.Advance(0.5f);
    EXPECT_NEAR(panel.transform().position().y, 2.0f, 1e-4f);
}

TEST_F(TweenerTest, ZeroDtMovesNothingAndZeroDurationWaitsForRunningTime) {
    SceneObject& o = make("Box");
    SceneObject& panel = make("PausePanel");
    TweenProbe& p = probe(panel);
    tw.MoveTo(o, {{"x", 10}, {"time", 1}});
    tw.ScaleTo(panel, {{"scale", Vec3(1.5f, 1.5f, 1.5f)}, {"time", 0}, {"oncomplete", "Arrived"}});
    for (int i = 0; i < 5; ++i) tw.Advance(0.0f);
    EXPECT_EQ(o.transform().position().x, 0.0f);
    ExpectVec(panel.transform().localScale(), {1, 1, 1});
    EXPECT_TRUE(p.calls.empty());
    // The first frame with any time at all jumps it and completes it, once.
    tw.Advance(1e-6f);
    // A step of a millionth of a second is enough, because the length of this tween is zero. What
    // matters is that some time passes at all.
    ExpectVec(panel.transform().localScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_EQ(p.calls.size(), 1u);
    tw.Advance(0.1f);
    EXPECT_EQ(p.calls.size(), 1u);
    EXPECT_FALSE(tw.IsTweening(panel));
}

TEST_F(TweenerTest, ZeroDistanceAtASpeedIsInstantToo) {
    SceneObject& o = make("Box");
    TweenProbe& p = probe(o);
    // x is already 0, so the distance is 0 and the duration 0 / 3 = 0 s. The request still runs
    // and completes on the first step instead of being dropped as pointless.
    tw.MoveTo(o, {{"x", 0}, {"speed", 3}, {"oncomplete", "Arrived"}});
    tw.Advance(0.01f);
    EXPECT_EQ(p.calls.size(), 1u);
}

TEST_F(TweenerTest, TheEngineFrameAdvancesTweensOnScaledTime) {
    SceneObject& o = w.make("Box");
    // This is the engine's own tweener, advanced by its frames. The fixture's tw is not involved,
    // and neither is its trace: the entry checked at the end is in the world's trace.
    Tweener& engineTweens = w.engine().tweens();
    engineTweens.MoveTo(o, {{"x", 10}, {"time", 1}, {"easetype", "linear"}});
    w.engine().SetTimeScale(0.0f);
    // With a time scale of zero these thirty frames carry no scaled time, so the tween must not
    // have moved at all when they are over.
    w.frame(30);
    EXPECT_EQ(o.transform().position().x, 0.0f);
    w.engine().SetTimeScale(1.0f);
    w.seconds(0.5f);
    // The time now passes in whole frames, so the tolerance of 0.2 units allows 0.02 s of
    // difference at 10 units a second.
    EXPECT_NEAR(o.transform().position().x, 5.0f, 0.2f);
    // Destroyed through the scene, dropped by the engine's own tweener.
    w.scene().Destroy(o);
    w.frame(2);
    EXPECT_EQ(engineTweens.activeCount(), 0u);
    ASSERT_NE(w.trace().last("tween"), nullptr);
}

TEST_F(TweenerTest, TraceNamesTheObjectKindTargetAndDuration) {
    SceneObject& o = make("Gate");
    tw.RotateTo(o, {{"y", 90}, {"z", -10}, {"time", 1.5f}});
    const nlohmann::json* e = trace.last("tween");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)["object"], "Gate");
    EXPECT_EQ((*e)["kind"], "rotate");
    // An axis the request leaves out is written as null, so it can be told apart from one sent to
    // 0.
    EXPECT_EQ((*e)["target"], nlohmann::json::parse("[null, 90.0, -10.0]"));
    EXPECT_FLOAT_EQ((*e)["duration"].get<float>(), 1.5f);
    // Ignored repeats leave no line.
    tw.RotateTo(o, {{"y", 90}, {"z", -10}, {"time", 1.5f}});
    EXPECT_EQ(trace.count("tween"), 1);
}

TEST_F(TweenerTest, MalformedRequestsStartNothing) {
    SceneObject& o = make("Box");
    struct Case {
        const char* label;
        // Each request is wrong in one way only, with valid values beside the mistake where it has
        // them. The whole request must be refused, not just the bad option, and values are not
        // converted: "1" is no number and 1 is no true.
        std::function<void(Tweener&, SceneObject&)> request;
    };
    const Case cases[] = {
        {"no axis", [](Tweener& t, SceneObject& s) { t.MoveTo(s, {{"time", 1}}); }},
        {"unknown option", [](Tweener& t, SceneObject& s) { t.MoveTo(s, {{"x", 1}, {"tiem", 1}}); }},
        {"unknown ease", [](Tweener& t, SceneObject& s) { t.MoveTo(s, {{"x", 1}, {"easetype", "easeOutWobble"}}); }},
        {"unknown loop", [](Tweener& t, SceneObject& s) { t.MoveTo(s, {{"x", 1}, {"looptype", "forever"}}); }},
        {"number as text", [](Tweener& t, SceneObject& s) { t.MoveTo(s, {{"x", "1"}}); }},
        {"negative time", [](Tweener& t, SceneObject& s) { t.MoveTo(s, {{"x", 1}, {"time", -1}}); }},
        {"negative speed", [](Tweener& t, SceneObject& s) { t.MoveTo(s, {{"x", 1}, {"speed", -1}}); }},
        {"another kind's vector", [](Tweener& t, SceneObject& s) { t.MoveTo(s, {{"scale", Vec3(1, 1, 1)}}); }},
        {"islocal as a number", [](Tweener& t, SceneObject& s) { t.MoveTo(s, {{"x", 1}, {"islocal", 1}}); }},
    };
    // The cases share one box with no clearing in between, so a tween started by any of them would
    // also be noticed in the later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.request(tw, o);
        EXPECT_FALSE(tw.IsTweening(o));
    }
    EXPECT_EQ(trace.count("tween"), 0);
}

TEST_F(TweenerTest, StartTakesAParsedRequest) {
    SceneObject& o = make("Box");
    TweenProbe& p = probe(o);
    TweenRequest request;
    request.kind = TweenKind::Scale;
    // Index 1 is y, the only axis marked, so the zeros for x and z in the target are just filler.
    request.axis[1] = true;
    request.target = {0, 4, 0};
    request.duration = 1;
    request.ease = Ease::Linear;
    request.onComplete = "Arrived";
    tw.Start(o, request);
    tw.Advance(0.5f);
    tw.Start(o, request);  // identical: carries on
    tw.Advance(0.5f);
    // Scale goes from 1 to 4 and stands at 2.5 when the request is repeated. A restart there would
    // have reached only 3.25 by now.
    EXPECT_EQ(o.transform().localScale().y, 4.0f);
    EXPECT_EQ(p.calls.size(), 1u);
    EXPECT_EQ(trace.count("tween"), 1);
}

}  // namespace
}  // namespace rm
