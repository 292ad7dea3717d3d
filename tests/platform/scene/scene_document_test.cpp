// Scene files are read into the game's own document by a quick reader that
// hands anything unusual to the library's reader. Either way the document
// must hold what the library would have read, value for value and kind for
// kind, and a broken file must be explained in the library's own words.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "platform/core/json_reader.h"

namespace rm {
namespace {

const char* const kTexts[] = {
    R"({"name":"Town","objects":[]})",
    R"({"b":1,"a":2,"a":3,"c":{"z":[],"y":{}}})",                                  // keys sorted, the last repeat wins
    R"([0,-0,7,-7,999999999999999999,18446744073709551615,-9223372036854775808,
        123456789012345678901234567890,1.5,-2.25e3,1E-2,0.1,3e38,1e308])",          // every kind of number
    R"(["plain","\"q\" \\ \/ \b\f\n\r\t","\u00e9\ud83d\ude00","é ✓ 😀",""])",        // escapes and UTF-8
    "\xEF\xBB\xBF{\"bom\":true}",                                                   // a byte-order mark
    " \t\r\n{ \"a\" : [ true , false , null ] } \n",
    R"([[[[[[[[[[1]]]]]]]]]])",
};

TEST(SceneDocument, HoldsWhatTheLibraryReads) {
    // Read into one value in turn, whatever shape it held before.
    nlohmann::json reused = {{"b", {1, "x"}}, {"c", nullptr}};
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        nlohmann::json expected;
        JsonProblem libraryProblem;
        ASSERT_TRUE(ParseJsonText(text, expected, libraryProblem)) << libraryProblem.expected;
        JsonDocument doc;
        JsonProblem problem;
        ASSERT_TRUE(ParseJsonDocument(text, doc, problem)) << problem.pointer << ": " << problem.expected;
        EXPECT_EQ(doc.root().ToJson().dump(), expected.dump());
        // The library's == takes 1 and 1.0 as equal; the kinds must match too.
        EXPECT_EQ(doc.root().ToJson().type(), expected.type());
        doc.root().AssignTo(reused);
        EXPECT_EQ(reused.dump(), expected.dump());
        if (doc.root().is_object()) doc.root().find(doc.root().members()->key)->AssignTo(reused);
    }
}

// Decimals as designers write them and as tools export them, short and long,
// every one read to the same double as the library reads it.
TEST(SceneDocument, ReadsEveryDecimalToTheLibrarysDouble) {
    std::mt19937 draw(7);
    std::uniform_real_distribution<double> mantissa(-1000.0, 1000.0);
    std::uniform_int_distribution<int> digits(1, 17), power(-30, 30);
    std::string text = "[0.0,-0.0,1.5e22,1.5e23,123456789012345.6,0.000001,9007199254740993.0";
    char buf[64];
    for (int i = 0; i < 3000; ++i) {
        std::snprintf(buf, sizeof buf, i % 2 ? ",%.*g" : ",%.*f", digits(draw), mantissa(draw));
        text += buf;
        std::snprintf(buf, sizeof buf, ",%.*fe%d", digits(draw), mantissa(draw), power(draw));
        text += buf;
    }
    text += "]";
    nlohmann::json expected;
    JsonProblem problem;
    ASSERT_TRUE(ParseJsonText(text, expected, problem)) << problem.pointer << ": " << problem.expected;
    JsonDocument doc;
    ASSERT_TRUE(ParseJsonDocument(text, doc, problem)) << problem.pointer << ": " << problem.expected;
    const nlohmann::json got = doc.root().ToJson();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i].dump(), expected[i].dump()) << "number " << i;
}

TEST(SceneDocument, FindsMembersAndReadsValues) {
    JsonDocument doc;
    JsonProblem problem;
    ASSERT_TRUE(ParseJsonDocument(R"({"pos":[1,-2,0.5],"name":"Gate","on":true,"k":{"x":1}})", doc, problem));
    const JsonNode& root = doc.root();
    ASSERT_TRUE(root.is_object());
    EXPECT_EQ(root.size(), 4u);
    EXPECT_EQ(root.find("missing"), nullptr);
    ASSERT_NE(root.find("name"), nullptr);
    EXPECT_EQ(root.find("name")->str(), "Gate");
    EXPECT_TRUE(root.find("on")->boolean());
    const JsonNode& pos = *root.find("pos");
    ASSERT_TRUE(pos.is_array());
    ASSERT_EQ(pos.size(), 3u);
    EXPECT_EQ(pos[0].type(), JsonNode::Type::Unsigned);
    EXPECT_EQ(pos[1].type(), JsonNode::Type::Integer);
    EXPECT_EQ(pos[2].number(), 0.5);
    EXPECT_EQ(pos.find("x"), nullptr) << "a list has no members";
    EXPECT_NE(root.find("k")->find("x"), nullptr);
}


TEST(SceneDocument, ExplainsABrokenFileAsTheLibraryReaderDoes) {
    const char* const kBroken[] = {
        "",
        "{",
        R"({"a":1,})",
        R"({"a":[1,2,]})",
        R"({"a":01})",
        R"({"a":1e999})",
        R"({"a":"\x01"})",
        "{\"a\":\"\xC0\xAF\"}",
        R"({"a":"\q"})",
        R"({"a":tru})",
        R"({"a":1} x)",
        R"({"a" 1})",
        R"([1.])",
        R"([-])",
    };
    for (const char* text : kBroken) {
        SCOPED_TRACE(text);
        nlohmann::json unused;
        JsonProblem expected;
        ASSERT_FALSE(ParseJsonText(text, unused, expected));
        JsonDocument doc;
        JsonProblem problem;
        EXPECT_FALSE(ParseJsonDocument(text, doc, problem));
        EXPECT_EQ(problem.pointer, expected.pointer);
        EXPECT_EQ(problem.expected, expected.expected);
        EXPECT_TRUE(doc.root().is_null());
    }
    // Deeper than allowed: refused at the same place, in the same words.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    nlohmann::json unused;
    JsonProblem expected, problem;
    ASSERT_FALSE(ParseJsonText(deep, unused, expected));
    JsonDocument doc;
    EXPECT_FALSE(ParseJsonDocument(deep, doc, problem));
    EXPECT_EQ(problem.pointer, expected.pointer);
    EXPECT_EQ(problem.expected, expected.expected);
}

}  // namespace
}  // namespace rm
