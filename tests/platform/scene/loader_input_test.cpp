// Scene files that are damaged or hostile: numbers beyond their field, nesting
// far past any real scene, templates that contain themselves, scene lists that
// point outside the scenes folder. Each is an error naming the file, the JSON
// pointer and what was expected, and the running scene stays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/scene/scene.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;
using test::Probe;

// Each test its own files: ctest runs tests side by side.
std::string TestTemp(const std::string& name) {
    // current_test_info() is null outside a running test, so call this from a test body, SetUp or
    // TearDown, not from a static initialiser.
    return ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name;
}

std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = TestTemp(name);
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is handed to the loader. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// One object with a Probe whose fields are given as JSON text.
std::string ProbeScene(const std::string& fields) {
    // The text before the fields ends in a comma, so an empty string here would make malformed
    // JSON.
    return R"({"objects":[{"name":"A","components":[{"type":"Probe",)" + fields + "}]}]}";
}

// What a refused load leaves behind: the error text, copied out of the scene manager, and whether
// the scene that was running is still there.
struct Failure {
    std::string error;
    bool sceneKept;
};

// Loads text that must be refused and checks that the error names the file. The caller checks the
// pointer and the wording, and sceneKept where it matters.
Failure LoadFails(TestWorld& w, const std::string& text) {
    w.scene();  // a running scene that must survive the failed load
    const std::string path = WriteTemp("input_scene.json", text);
    const bool loaded = w.engine().scenes().LoadFileNow(path);
    EXPECT_FALSE(loaded);
    const std::string& err = w.engine().scenes().lastError();
    EXPECT_NE(err.find(path), std::string::npos) << err;
    // "Test" is the name of the scene that w.scene() provides. In a world that already runs a
    // loaded scene, sceneKept tells nothing about that scene.
    return {err, w.engine().scene() && w.engine().scene()->name() == "Test"};
}

TEST(SceneInput, NumbersOutsideTheirFieldAreRefusedWithValueAndRange) {
    Probe::RegisterOnce();
    struct Case {
        const char* what;
        std::string text;
        const char* pointer;
        const char* expected;
    };
    const Case cases[] = {
        {"wraps to 1 as an int", ProbeScene(R"("value": 4294967297)"), "/objects/0/components/0/value",
         "an integer from -2147483648 to 2147483647, got 4294967297"},
        {"below int", ProbeScene(R"("value": -2147483649)"), "/objects/0/components/0/value", "got -2147483649"},
        {"huge float into an int", ProbeScene(R"("value": 1e300)"), "/objects/0/components/0/value", "got 1e+300"},
        {"fraction into an int", ProbeScene(R"("value": 2.5)"), "/objects/0/components/0/value", "got 2.5"},
        {"beyond a double", ProbeScene(R"("value": 1e309)"), "/objects/0/components/0/value", "1e309 is out of range"},
        {"beyond a float", ProbeScene(R"("speed": 1e39)"), "/objects/0/components/0/speed", "a float can hold"},
        {"position beyond a float", R"({"objects":[{"name":"A","position":[0,-1e39,0]}]})", "/objects/0/position",
         "element 1 is not a number a float can hold"},
        {"enabled as a number", ProbeScene(R"("enabled": 4294967297)"), "/objects/0/components/0/enabled",
         "true or false"},
        {"the whole file", "1e309", "", "1e309 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        const Failure f = LoadFails(w, c.text);
        // A pointer such as /objects/0/position must appear as ": at /objects/0/position:
        // expected". An empty pointer means the whole document: the error then has no "at" part,
        // and "expected" follows the file name directly.
        const std::string at = *c.pointer ? std::string(": at ") + c.pointer + ": expected" : ".json: expected";
        EXPECT_NE(f.error.find(at), std::string::npos) << f.error;
        EXPECT_NE(f.error.find(c.expected), std::string::npos) << f.error;
        EXPECT_TRUE(f.sceneKept);
    }
}

TEST(SceneInput, NumbersAtTheEdgesOfTheirFieldLoad) {
    Probe::RegisterOnce();
    struct Case {
        const char* fields;
        int value;
        float speed;
    };
    // The limits themselves must load. 1e-40 is below the smallest normal float but still not
    // zero, so it may be neither refused nor flushed to 0. 2147483647.0 is written with a fraction
    // part but is a whole number, so an int field takes it, unlike 2.5 above.
    const Case cases[] = {
        {R"("value": -2147483648, "speed": 1e-40)", std::numeric_limits<int>::min(), 1e-40f},
        {R"("value": 2147483647.0, "speed": -3.4028235e38)", std::numeric_limits<int>::max(),
         -std::numeric_limits<float>::max()},
        {R"("value": 18, "speed": 12)", 18, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TestWorld w;
        ASSERT_TRUE(w.engine().scenes().LoadFileNow(WriteTemp("edge_scene.json", ProbeScene(c.fields))))
            << w.engine().scenes().lastError();
        const Probe* p = w.scene().Find("A")->GetComponent<Probe>();
        EXPECT_EQ(p->value, c.value);
        EXPECT_EQ(p->speed, c.speed);
    }
}

TEST(SceneInput, BoolFieldsTakeTrueFalseZeroOrOneOnly) {
    struct Case {
        const char* json;
        bool ok;
        bool value;
    };
    // 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32 bits; 18446744073709551617 is 2^64 +
    // 1 and fits no 64-bit integer. 1.0 is refused although it equals 1, because only the integers
    // 0 and 1 stand for a bool.
    const Case cases[] = {
        {"true", true, true},   {"false", true, false}, {"1", true, true},        {"0", true, false},
        {"4294967297", false, false}, {"-1", false, false}, {"2", false, false}, {"1.0", false, false},
        {"18446744073709551617", false, false}, {"\"yes\"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Starts as the opposite of the expected value, so a Set that reports success without
        // writing is caught.
        bool b = !c.value;
        const std::string bad = FieldTraits<bool>::Set(b, nlohmann::json::parse(c.json), {});
        EXPECT_EQ(bad.empty(), c.ok) << bad;
        if (c.ok) EXPECT_EQ(b, c.value);
        else EXPECT_NE(bad.find("true or false"), std::string::npos);
    }
}

// Builds depth objects inside one another with one leaf at the bottom, so depth + 1 objects. Each
// link adds two levels of JSON nesting, its object and its children list; the outer object, the
// objects list and the leaf add three more.
std::string Chain(int depth) {
    std::string s = R"({"objects":[)";
    for (int i = 0; i < depth; ++i) s += R"({"name":"L","children":[)";
    s += R"({"name":"Leaf"})";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}";
}

TEST(SceneInput, DeepNestingIsRefusedAtTheLimitNotOnTheStack) {
    TestWorld w;
    // 70000 links are 140003 levels of JSON. A reader or builder that recursed without a limit
    // could run out of stack here, which would end the whole test program instead of failing one
    // check.
    const Failure f = LoadFails(w, Chain(70000));
    EXPECT_NE(f.error.find("nested at most 256 deep"), std::string::npos) << f.error.substr(0, 300);
    EXPECT_NE(f.error.find("/objects/0/children/0/children/0"), std::string::npos);
    EXPECT_TRUE(f.sceneKept);

    // The deepest chain the file format allows builds whole.
    TestWorld ok;
    // 2 * 126 + 3 = 255 levels, within the limit of 256; one more link would make 257. The 127
    // objects also stay under the separate limit of 128 nested objects.
    ASSERT_TRUE(ok.engine().scenes().LoadFileNow(WriteTemp("deep_scene.json", Chain(126))))
        << ok.engine().scenes().lastError().substr(0, 300);
    EXPECT_EQ(ok.engine().scene()->objectCount(), 127u);
}

TEST(SceneInput, TemplateChainsStopAtTheirLimits) {
    struct Case {
        const char* what;
        const char* link;  // how template i reaches template i + 1
        int length;
        const char* expected;
    };
    // In the first case nine links lead from T0 to T9, one more than the limit of 8. In the second
    // the file itself is shallow, since each template nests only a few levels; the depth appears
    // when templates are expanded, so the limit on JSON nesting cannot catch it.
    const Case cases[] = {
        {"each based on the next", R"("template":"T%d")", kMaxTemplateBase + 1, "based on one another at most 8 deep"},
        {"each holding the next", R"("children":[{"template":"T%d"}])", 200, "objects nested at most 128 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string templates;
        for (int i = 0; i < c.length; ++i) {
            char link[64];
            // The link text is the format string, so each case must hold exactly one %d. The
            // longest result, with T200, fits well within 64 characters.
            std::snprintf(link, sizeof link, c.link, i + 1);
            templates += "\"T" + std::to_string(i) + "\":{" + link + "},";
        }
        // The last template is empty and ends the chain, so this is a depth error and not a cycle.
        // It also takes no trailing comma, which the entries before it need.
        templates += "\"T" + std::to_string(c.length) + "\":{}";
        TestWorld w;
        const Failure f = LoadFails(w, "{\"templates\":{" + templates + "},\"objects\":[{\"template\":\"T0\"}]}");
        EXPECT_NE(f.error.find(c.expected), std::string::npos) << f.error;
        EXPECT_TRUE(f.sceneKept);
    }
}

TEST(SceneInput, TemplatesThatContainThemselvesAreNamed) {
    struct Case {
        const char* what;
        const char* templates;
        const char* pointer;
        const char* cycle;
    };
    // A base link and a child link count alike, and a cycle may mix the two. Plain objects on the
    // way are left out of the message: in the second case B reaches A through X, yet the text
    // reads "B" uses "A".
    const Case cases[] = {
        {"its own child", R"("A":{"children":[{"template":"A"}]})", "/templates/A", "\"A\" uses \"A\""},
        {"two steps", R"("A":{"children":[{"template":"B"}]},"B":{"children":[{"name":"X","children":[{"template":"A"}]}]})",
         "/templates/A", "\"A\" uses \"B\", which uses \"A\""},
        {"three steps", R"("A":{"children":[{"template":"B"}]},"B":{"children":[{"template":"C"}]},"C":{"children":[{"template":"A"}]})",
         "/templates/A", "\"A\" uses \"B\", which uses \"C\", which uses \"A\""},
        {"based on each other", R"("A":{"template":"B"},"B":{"template":"A"})", "/templates/A",
         "\"A\" uses \"B\", which uses \"A\""},
        {"base and child", R"("A":{"template":"B"},"B":{"children":[{"template":"A"}]})", "/templates/A",
         "\"A\" uses \"B\", which uses \"A\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        const Failure f =
            LoadFails(w, std::string(R"({"templates":{)") + c.templates + R"(},"objects":[{"template":"A"}]})");
        EXPECT_NE(f.error.find(std::string("at ") + c.pointer), std::string::npos) << f.error;
        EXPECT_NE(f.error.find(c.cycle), std::string::npos) << f.error;
        EXPECT_TRUE(f.sceneKept);
    }
}

TEST(SceneInput, TemplatesNestAndMultiplyWithinTheSceneLimit) {
    Probe::RegisterOnce();
    // An instance may hold another instance of its own template: that is no cycle.
    TestWorld w;
    ASSERT_TRUE(w.engine().scenes().LoadFileNow(WriteTemp(
        "crates.json", R"({"templates":{"Crate":{"name":"Crate","children":[{"name":"Lid"}]}},
                          "objects":[{"template":"Crate","children":[{"template":"Crate","name":"Inner"}]}]})")))
        << w.engine().scenes().lastError();
    // The outer crate and its lid, Inner and its own lid.
    EXPECT_EQ(w.scene().objectCount(), 4u);
    EXPECT_NE(w.scene().Lookup("Crate/Inner/Lid"), nullptr);

    // Twenty templates, each holding two of the next: a million objects from a
    // small file are refused before any is built.
    std::string templates;
    // T0 stands for 1 object, T1 for 2, T2 for 4, up to 2^20 = 1048576 of T20, about 2.1 million
    // in all. The tree is only 21 deep and has no cycle, so the limit on the object count is the
    // one that must refuse it.
    for (int i = 0; i < 20; ++i) {
        const std::string next = "T" + std::to_string(i + 1);
        templates += "\"T" + std::to_string(i) + "\":{\"children\":[{\"template\":\"" + next + "\"},{\"template\":\"" +
                     next + "\"}]},";
    }
    templates += "\"T20\":{}";
    // The world still runs the crates scene from above, so sceneKept, which looks for "Test", is
    // not checked.
    const Failure f = LoadFails(w, "{\"templates\":{" + templates + "},\"objects\":[{\"template\":\"T0\"}]}");
    EXPECT_NE(f.error.find("at most 250000 objects"), std::string::npos) << f.error;
}

TEST(SceneInput, ErrorsInsideATemplatePointIntoTheTemplate) {
    Probe::RegisterOnce();
    TestWorld w;
    // The template is used by the second object, but the fault lies in its definition, so the
    // pointer must lead there and not to /objects/1.
    const Failure f = LoadFails(w, R"({"templates":{"Cone":{"children":[{"name":"Tip","components":[{"type":"Probe","value":"x"}]}]}},
                                       "objects":[{"name":"A"},{"template":"Cone"}]})");
    EXPECT_NE(f.error.find("at /templates/Cone/children/0/components/0/value"), std::string::npos) << f.error;
}

// A scenes folder of its own for each test. Only scenes.json is written, so a list is accepted or
// refused on its names alone, without the scene files being there.
class SceneListInput : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = TestTemp("scenes");
        // Clears what a run that ended before TearDown may have left.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "levels");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Writes the list and points the world at the folder. Returns the error text, empty when the
    // list was accepted.
    std::string Use(const std::string& listText) {
        std::ofstream(dir_ / "scenes.json", std::ios::binary) << listText;
        return w_.engine().scenes().SetSceneDirectory(dir_.string());
    }
    fs::path dir_;
    TestWorld w_;
};

TEST_F(SceneListInput, NamesThatLeaveTheScenesFolderAreRefused) {
    // Some of these start inside the folder and climb out later, as levels/../../S does. Names
    // with an empty part, such as levels//S and levels/, are refused although they do not leave
    // the folder.
    const char* refused[] = {"../x/S", "/etc/passwd", "levels/../../S", "..", "", "levels//S", "levels/", "a\\..\\S"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        // The inner braces hold plain strings, so they become a JSON list and not an object.
        // dump() also escapes the backslashes of the last name.
        const std::string err = Use(nlohmann::json({{"scenes", {"Menu", name}}}).dump());
        EXPECT_NE(err.find("scenes.json: at /scenes/1: expected a scene name inside the scenes folder"),
                  std::string::npos)
            << err;
        // The valid "Menu" before the refused name is dropped too: a list is taken whole or not at
        // all.
        EXPECT_TRUE(w_.engine().scenes().sceneNames().empty());
    }
    // A single dot does not leave the folder, and subfolders are allowed.
    EXPECT_EQ(Use(R"({"scenes":["Menu","levels/Bay","./Dock"]})"), "");
    EXPECT_EQ(w_.engine().scenes().IndexOf("levels/Bay"), 1);
}

TEST_F(SceneListInput, JsonProblemsNameTheListAndPointer) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The third text breaks off after a comma. The pointer then names the element that was due
    // next, index 1, and not the last one read.
    const Case cases[] = {
        {R"({"scenes":["Menu", 1e309]})", "scenes.json: at /scenes/1: expected a number a double can hold"},
        {R"({"scenes":["Menu", 7]})", "scenes.json: at /scenes/1: expected a scene name"},
        {R"({"scenes":["Menu",)", "scenes.json: at /scenes/1: expected well-formed JSON"},
        {R"({"scenes":{}})", "scenes.json: at /scenes: expected a list of scene names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string err = Use(c.text);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find(dir_.string()), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace rm
