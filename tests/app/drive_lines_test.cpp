// The scripted rider's lines are checked with the rest of a script: a bad
// one anywhere stops the run before its first line, naming the line.
#include <gtest/gtest.h>

#include <sstream>

#include "app/runner.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

TEST(DriveLines, BadOnesStopTheScriptBeforeItRuns) {
    // Some rows put a good "frames 1" before the bad line. If the script ran as it was read, that
    // frame would move the clock before the mistake was met. 1e400 looks like a number but is too
    // large for a double, so it is turned down like a word.
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"frames 1\ndrive\n", "rider.rms:2: expected drive OBJ [SECONDS]"},
        {"frames 1\ndrive Cone -3\n", "rider.rms:2: expected drive OBJ [SECONDS], with SECONDS from 0 to 172800, got \"-3\""},
        {"drive Cone soon\n", "got \"soon\""},
        {"drive Cone 5 more\n", "rider.rms:1: expected drive OBJ [SECONDS]"},
        {"drive Cone 1e400\n", "got \"1e400\""},
        {"expect reached Cone now\n", "rider.rms:1: expected expect reached OBJ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TestWorld w;
        std::ostringstream out, err;
        Runner runner(w.engine(), 1.0f / 60, out, err);
        const double before = w.engine().clock().time();
        EXPECT_EQ(runner.RunText(c.script, "rider.rms"), Runner::kBadInput);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        // Comparing doubles exactly is right here: with no frame run, nothing has been added to
        // the time.
        EXPECT_EQ(w.engine().clock().time(), before);  // not a frame ran
    }
}

// The cone exists, so the missing vehicle is the only obstacle. Driving is an action and not a
// check: it ends after 0.00 s, reports why and still returns kOk. Only "expect reached" turns the
// same situation into a failure, so a script that must arrive needs both lines.
TEST(DriveLines, NoVehicleIsAFailedCheckAndARideThatEndsAtOnce) {
    TestWorld w;
    w.make("Cone");
    std::ostringstream out, err;
    Runner runner(w.engine(), 1.0f / 60, out, err);
    EXPECT_EQ(runner.RunText("drive Cone 5\n", "rider.rms"), Runner::kOk);
    EXPECT_NE(out.str().find("drive Cone: not reached after 0.00 s"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("(there is no vehicle)"), std::string::npos) << out.str();
    // A second text on the same runner counts its lines from 1 again.
    EXPECT_EQ(runner.RunText("expect reached Cone\n", "rider.rms"), Runner::kExpectFailed);
    EXPECT_NE(err.str().find("rider.rms:1: reached: expected Cone, got no vehicle of the player"), std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace rm
