// The JSON reader: documents as the library reads them, every problem at its
// JSON pointer, and nesting refused past the limit without recursion.
#include "platform/core/json_reader.h"

#include <gtest/gtest.h>

namespace rm {
namespace {

// Writes the opening text depth times, then the inner value, then the closing text as often: depth
// 2 with "[" and "]" gives [[1]].
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner = "1") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(JsonReader, ReadsWhatTheLibraryReads) {
    const std::string text = R"({"name":"Bay \u00e9","n":[0,-7,18446744073709551615,2.5e-3,1e-320,true,null],
                                 "o":{"a~/b":{}, "e":[]}, "dup":1, "dup":2})";
    nlohmann::json doc;
    JsonProblem p;
    ASSERT_TRUE(ParseJsonText(text, doc, p)) << p.pointer << ": " << p.expected;
    EXPECT_EQ(doc, nlohmann::json::parse(text));
    // Checked apart because the library's equality converts between number types, so 2^64 - 1 read
    // as a double would still compare equal.
    EXPECT_TRUE(doc["n"][2].is_number_unsigned());
}

TEST(JsonReader, ProblemsNameTheirPointer) {
    struct Case {
        const char* text;
        const char* pointer;
        const char* expected;
    };
    // The pointer names the value being read when the problem came: "[1 2]" fails after element 0,
    // hence /1, while a trailing comma has no key yet and names the object itself. In a key, ~ is
    // written ~0 and / is written ~1.
    const Case cases[] = {
        {"1e309", "", "1e309 is out of range"},
        {R"({"a":[1,2,{"b":-1e400}]})", "/a/2/b", "-1e400 is out of range"},
        {R"({"objects":[{"name":"A"},{"name": }]})", "/objects/1/name", "well-formed JSON"},
        {"[1 2]", "/1", "well-formed JSON"},
        {R"({"a~/b": x})", "/a~0~1b", "well-formed JSON"},
        {R"({"a": 1,})", "", "well-formed JSON"},
        {"", "", "well-formed JSON"},
        {"{\"a\": \"\xff\"}", "/a", "well-formed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::json doc;
        JsonProblem p;
        EXPECT_FALSE(ParseJsonText(c.text, doc, p));
        EXPECT_EQ(p.pointer, c.pointer);
        EXPECT_NE(p.expected.find(c.expected), std::string::npos) << p.expected;
        // A failed parse leaves no half-built document behind.
        EXPECT_TRUE(doc.is_null());
    }
}

TEST(JsonReader, NestingStopsAtTheLimitHoweverDeepTheFile) {
    nlohmann::json doc;
    JsonProblem p;
    // The limit itself is allowed; one level more is refused.
    EXPECT_TRUE(ParseJsonText(Nested(kMaxJsonDepth, "[", "]"), doc, p)) << p.expected;
    EXPECT_FALSE(ParseJsonText(Nested(kMaxJsonDepth + 1, "[", "]"), doc, p));
    EXPECT_NE(p.expected.find("nested at most 256 deep"), std::string::npos) << p.expected;

    // 70,000 levels: refused at the limit, the pointer leading to where it was crossed.
    EXPECT_FALSE(ParseJsonText(Nested(70000, "{\"a\":", "}"), doc, p));
    // The object one past the limit is reached through 256 keys, so the pointer stops there and
    // not at level 70,000.
    std::string expectedPointer;
    for (int i = 0; i < kMaxJsonDepth; ++i) expectedPointer += "/a";
    EXPECT_EQ(p.pointer, expectedPointer);
    EXPECT_FALSE(ParseJsonText(Nested(70000, "[", "]"), doc, p));
    EXPECT_NE(p.expected.find("nested at most"), std::string::npos);
}

TEST(JsonReader, AMissingFileIsAProblemAtTheTop) {
    nlohmann::json doc;
    JsonProblem p;
    EXPECT_FALSE(ReadJsonFile(::testing::TempDir() + "no/such/file.json", doc, p));
    // An empty pointer means the whole document, the only place to name when nothing could be
    // read.
    EXPECT_EQ(p.pointer, "");
    EXPECT_NE(p.expected.find("there is no such file"), std::string::npos) << p.expected;
}

}  // namespace
}  // namespace rm
