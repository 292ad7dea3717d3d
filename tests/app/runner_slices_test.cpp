// A script run in slices, as a web page runs it a browser frame at a time,
// is the same run as one straight to the end: the same frames, the same game
// time, the same lines and the same exit code, however it is sliced.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

struct Outcome {
    int code = -1;
    std::string out, err;
    long long frames = 0;
    double time = 0;
    int slices = 0;
};

// perSlice 0 runs straight through RunText.
Outcome Play(const std::string& script, int perSlice) {
    TestWorld w;
    EXPECT_TRUE(w.useScenes("tests/app/yard"));
    std::ostringstream out, err;
    Runner runner(w.engine(), 1.0f / 60, out, err);
    Outcome o;
    if (perSlice == 0) {
        o.code = runner.RunText(script, "yard.rms");
    } else if (runner.StartText(script, "yard.rms")) {
        EXPECT_FALSE(runner.finished());
        EXPECT_EQ(runner.framesRun(), 0) << "starting runs nothing";
        int inSlice = 0;
        for (bool ended = false; !ended; ++o.slices) {
            inSlice = 0;
            ended = runner.Resume([&] { return ++inSlice < perSlice; });
            EXPECT_LE(inSlice, perSlice);
            if (o.slices > 100000) break;
        }
        o.code = runner.exitCode();
    } else {
        EXPECT_TRUE(runner.finished());
        o.code = runner.exitCode();
    }
    o.out = out.str();
    o.err = err.str();
    o.frames = runner.framesRun();
    o.time = w.engine().clock().time();
    return o;
}

TEST(RunnerSlices, ASlicedRunIsTheRunStraightThrough) {
    const struct {
        const char* what;
        const char* script;
        int code;
        bool starts;
    } cases[] = {
        {"a ride with every waiting command",
         "load 0\nframes 5\npress RideCanvas/CarPedals/Accelerate\nseconds 0.5\nrelease RideCanvas/CarPedals/Accelerate\ndump Player\n"
         "tap RideCanvas/CarPedals/Accelerate\ndrive Cone 20\nexpect reached Cone\nseconds 1\ndump Player\n",
         Runner::kOk, true},
        {"an expectation failing part way", "load 0\nframes 30\nexpect position Player z 500\nframes 30\n",
         Runner::kExpectFailed, true},
        {"a button that is not there, after frames", "load 0\nframes 3\ntap NoSuchButton\nframes 3\n",
         Runner::kBadInput, true},
        {"a bad line, so nothing runs", "load 0\nframes 3\nframes many\n", Runner::kBadInput, false},
        {"nothing that waits", "setting volume int 3\nexpect setting volume 3\n", Runner::kOk, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome straight = Play(c.script, 0);
        EXPECT_EQ(straight.code, c.code) << straight.err;
        for (int perSlice : {1, 7, 1000000}) {
            SCOPED_TRACE("frames a slice: " + std::to_string(perSlice));
            const Outcome sliced = Play(c.script, perSlice);
            EXPECT_EQ(sliced.code, straight.code);
            EXPECT_EQ(sliced.out, straight.out);
            EXPECT_EQ(sliced.err, straight.err);
            EXPECT_EQ(sliced.frames, straight.frames);
            EXPECT_DOUBLE_EQ(sliced.time, straight.time);
            // A run stops after every frame when asked to: one frame a slice
            // takes a slice per frame, and one more for the lines after the last.
            if (perSlice == 1) {
                EXPECT_GE(sliced.slices, straight.frames);
            }
            if (perSlice == 1000000) {
                EXPECT_EQ(sliced.slices, c.starts ? 1 : 0);
            }
        }
    }
}

TEST(RunnerSlices, AMissingFileEndsBeforeItStarts) {
    TestWorld w;
    std::ostringstream out, err;
    Runner runner(w.engine(), 1.0f / 60, out, err);
    EXPECT_FALSE(runner.StartFile("/nonexistent/run.rms"));
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(runner.exitCode(), Runner::kBadInput);
    EXPECT_TRUE(runner.Resume([] { return true; }));
    EXPECT_EQ(runner.framesRun(), 0);
    EXPECT_NE(err.str().find("/nonexistent/run.rms"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace rm
