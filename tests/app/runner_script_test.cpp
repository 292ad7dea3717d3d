// A script is checked whole before its first line runs: commands, argument
// counts, numbers and their ranges, axes, kinds, types and fields. Objects
// wait for their line, since they exist only once a scene is loaded.
#include <gtest/gtest.h>

#include "app/runner_script.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

// Feeds script texts to ParseScript and checks either the commands it gives back or the error it
// writes, without running any of them. The tests share the limits held here, which tell the parser
// how many scenes there are and how long a frame lasts. Bad texts mostly go through ErrorOf, which
// also insists that parsing failed, and sound ones are parsed directly so their commands can be
// inspected.
struct RunnerScriptTest : ::testing::Test {
    TestWorld world;   // registers the game's types
    // Three scenes, so load takes 0 to 2 and "load 3" is the first index refused.
    ScriptLimits limits{3};

    // Parses a text that must be refused and returns the message. If it is accepted after all, the
    // failure is recorded and the caller still gets the string to compare.
    std::string ErrorOf(const std::string& text) {
        std::string error;
        auto commands = ParseScript(text, "s.rms", limits, error);
        EXPECT_FALSE(commands) << text;
        return error;
    }
};

TEST_F(RunnerScriptTest, EachBadLineIsNamedWithWhatWasExpected) {
    struct Case {
        const char* script;
        const char* says;
    };
    // Several numbers sit just past a limit: 10000001 frames, 172801 seconds, 2147483648 for an
    // int. 4294967297 is 2^32 + 1, which would become 1 if cut to 32 bits, so the range has to be
    // checked before narrowing. 1e39 fits a double but is beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"load 0\nfly to the moon\n", "s.rms:2: expected a command"},
        {"load 4294967297\n", "s.rms:1: expected a scene index from 0 to 2 (listed in scenes.json) after load, got \"4294967297\""},
        {"load -1\n", "from 0 to 2"},
        {"load 3\n", "from 0 to 2"},
        {"load\n", "s.rms:1: expected load N"},
        {"frames 10000001\n", "s.rms:1: expected frames N, with N a frame count from 0 to 10000000, got \"10000001\""},
        {"frames -1\n", "from 0 to 10000000"},
        {"frames 1.5\n", "frames N"},
        {"seconds 1e39\n", "s.rms:1: expected seconds S, with S from 0 to 172800, got \"1e39\""},
        {"seconds 172801\n", "from 0 to 172800"},
        {"seconds nan\n", "seconds S"},
        {"call A op 2147483648\n", "with INT from -2147483648 to 2147483647, got \"2147483648\""},
        {"call A\n", "call OBJ OP [INT]"},
        {"setting K int 4294967297\n", "an integer value from -2147483648 to 2147483647, got \"4294967297\""},
        {"setting K float 1e39\n", "a finite float value"},
        {"setting K double 1\n", "a type of int, float or string"},
        {"teleport Car 1 2\n", "teleport OBJ X Y Z [YAW]"},
        {"teleport Car 1 2 inf\n", "a finite number, got \"inf\""},
        {"set GameManager.nope 1\n", "a field of GameManager, but \"nope\" is not one"},
        {"set GameManager.i_CurrentLevel 4294967297\n", "an integer for i_CurrentLevel from -2147483648 to 2147483647"},
        {"set GameManager.i_CurrentLevel fast\n", "an integer for i_CurrentLevel"},
        {"setfield Car NoSuchType speed 1\n", "a component type, but \"NoSuchType\" is not one"},
        {"setfield Car CarController wings 1\n", "a field of CarController, but \"wings\" is not one"},
        {"setfield Car CarController enabled maybe\n", "true or false for enabled"},
        {"expect position Car w 1\n", "an axis x, y or z, got \"w\""},
        {"expect speed 1\n", "something to expect"},
        {"expect field Car CarController speed 1 -0.5\n", "a tolerance of 0 or more"},
        {"expect field Car CarController wings 1\n", "\"wings\" is not one"},
        {"expect GameManager.nope 1\n", "\"nope\" is not one"},
        {"expect scene\n", "expect WHAT VALUE [TOLERANCE]"},
        {"expect timescale 1 0.1 2\n", "expect timescale ... VALUE [TOLERANCE]"},
        {"dump\n", "dump GameManager or dump OBJ"},
        {"tap \"No Button\n", "s.rms:1: expected a closing double quote"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.script);
        // A case may give only the telling part of the message, so this is a search and not a
        // comparison.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.script << " -> " << error;
    }
}

TEST_F(RunnerScriptTest, ASoundScriptKeepsItsNumbersAndSkipsCommentsAndBlankLines) {
    std::string error;
    // The text also mixes in a tab between words, quoted words with a space, a comment after a
    // command and a Windows line end.
    auto commands = ParseScript("# a playthrough\n\nload 2\nseconds 1.5\ncall Car go -3\n"
                                "setting NAME string\t\"Rider One\"\n"
                                "expect position \"Player Car\" z 18.2 3   # comment\n"
                                "frames 10000000\r\n",
                                "s.rms", limits, error);
    ASSERT_TRUE(commands) << error;
    // The size must hold before the indexing below; the comment and the blank line add no
    // commands.
    ASSERT_EQ(commands->size(), 6u);
    const auto& c = *commands;
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].count, 2);
    EXPECT_DOUBLE_EQ(c[1].seconds, 1.5);
    // The number after call is optional, so a flag tells whether one was given; here it may also
    // be negative.
    EXPECT_TRUE(c[2].hasCount);
    EXPECT_EQ(c[2].count, -3);
    // Words count from the command itself: setting is 0, NAME 1, string 2, and the quoted value 3
    // with its quotes removed.
    EXPECT_EQ(c[3].words[3], "Rider One");
    EXPECT_EQ(c[4].words[2], "Player Car");
    // Axes are numbered x, y, z from 0, so z is 2.
    EXPECT_EQ(c[4].axis, 2);
    EXPECT_FLOAT_EQ(c[4].tolerance, 3);
    // The largest frame count is itself allowed, and the carriage return does not spoil the
    // number.
    EXPECT_EQ(c[5].count, kMaxScriptFrames);
}

// Seconds and drive times become frames at the run's frame time; past what
// the runner runs, the line is bad input before anything runs.
TEST_F(RunnerScriptTest, SecondsThatComeToMoreFramesThanARunTakesAreBadInput) {
    struct Case {
        double frameTime;
        const char* script;
        const char* says;     // empty: sound
        long long frames;     // of the last line, when sound
    };
    // Frames are seconds divided by frame time: 1.5 s at 1/60 s gives 90, and 10000 s at 0.001 s
    // gives exactly the 10000000 allowed. 172800 s is within the range for seconds, yet at 1/60 s
    // it makes 10368000 frames and is refused.
    const Case cases[] = {
        {1.0 / 60, "seconds 1.5\n", "", 90},
        {0.001, "seconds 10000\n", "", kMaxScriptFrames},
        {0.001, "frames 1\nseconds 20000\n",
         "s.rms:2: expected at most 10000000 frames, but 20000 s at the frame time of 0.001 s make 20000000", 0},
        {0.001, "seconds 172800\n", "s.rms:1: expected at most 10000000 frames", 0},
        {1.0 / 60, "seconds 172800\n", "s.rms:1: expected at most 10000000 frames", 0},
        {0.001, "drive Cone 172800\n", "s.rms:1: expected at most 10000000 frames", 0},
        {0.001, "drive Cone\n", "", 0},   // the default 30 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        limits.frameTime = c.frameTime;
        std::string error;
        auto commands = ParseScript(c.script, "s.rms", limits, error);
        if (*c.says) {
            EXPECT_FALSE(commands);
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        } else {
            ASSERT_TRUE(commands) << error;
            // Only seconds has its count compared; for the sound drive line it is enough that it
            // parses.
            if (commands->back().op == ScriptOp::Seconds) {
                EXPECT_EQ(commands->back().count, c.frames);
            }
        }
    }
    // A frame time of zero or a negative duration has no frame count, so no result comes back.
    EXPECT_FALSE(FramesForSeconds(1, 0));
    EXPECT_FALSE(FramesForSeconds(-1, 1.0 / 60));
}

TEST_F(RunnerScriptTest, NoCommandsAtAllIsBadInput) {
    for (const char* text : {"", "\n\n", "# only a comment\n   \n"})
        EXPECT_NE(ErrorOf(text).find("s.rms: expected at least one command"), std::string::npos) << text;
}

// Random bytes are no script: the line is reported as not text, and nothing
// from the file reaches the terminal unescaped.
TEST_F(RunnerScriptTest, BytesThatAreNotTextAreReportedAsSuchAndEscaped) {
    struct Case {
        // A std::string, since a case holds a zero byte that would end a C string early.
        std::string text;
        const char* says;
    };
    // The length 18 keeps the text whole past its zero byte, which is the sixth byte of the second
    // line. In the fourth case 0xc3 opens a two-byte character, but 0x28 cannot continue it.
    const Case cases[] = {
        {std::string("frames 1\nload \0 1\n", 18), "s.rms:2: expected a line of text, got a control byte 0x00 at column 6"},
        {"frames 1\x1b[2J\n", "s.rms:1: expected a line of text, got a control byte 0x1b at column 9"},
        {"\x89PNG\r\n", "a byte 0x89 at column 1 that is not UTF-8"},
        {"frames \xc3\x28\n", "a byte 0xc3 at column 8 that is not UTF-8"},
        {"frames \xed\xa0\x80\n", "not UTF-8"},   // a lone surrogate
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // A file name from outside is shown with its control bytes escaped.
    std::string error;
    EXPECT_FALSE(ParseScript("fly\n", "s\x1b[31m.rms", limits, error));
    // The raw escape byte must be gone, as a terminal would act on it; the next check finds it
    // spelled out.
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    EXPECT_NE(error.find("s\\x1b[31m.rms:1: expected a command"), std::string::npos) << error;
    // Letters beyond ASCII are text.
    std::string ok;
    EXPECT_TRUE(ParseScript("setting NAME string \"Zoë Ærø 日本\"\n", "s.rms", limits, ok)) << ok;
}

}  // namespace
}  // namespace rm
