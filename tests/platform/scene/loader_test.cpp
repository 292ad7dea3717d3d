// Scene files: every kind of field, templates, references, background loads,
// and errors that name the file, the JSON pointer and what was expected.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/scene/scene.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

using test::Probe;

// The name is used as it stands, without the test's own name, so tests that may run side by side
// must pass different names. A later call with the same name overwrites the file.
std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

TEST(SceneLoader, BuildsObjectsFieldsTemplatesAndReferences) {
    Probe::RegisterOnce();
    TestWorld w;
    ASSERT_TRUE(w.load("tests/scenes/core/fields.json"));
    Scene& s = w.scene();
    EXPECT_EQ(s.name(), "Fields");
    SceneObject* gp = s.Find("GamePlay");
    ASSERT_NE(gp, nullptr);
    EXPECT_EQ(gp->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(gp->transform().localEulerAngles().y, 90, 1e-3);
    auto* p = gp->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->value, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "controller");
    SceneObject* goal = s.Lookup("Level1/Goal");
    ASSERT_NE(goal, nullptr);
    // The reference is compared by identity, so it must have been resolved to the built object
    // itself and not to a copy of it.
    EXPECT_EQ(p->other.get(), goal);  // a reference to an object further down, and inactive
    ASSERT_EQ(p->others.size(), 2u);
    EXPECT_EQ(p->others[1].get(), goal);
    // Level1 is switched off, yet the lookup above went through it to reach Goal: paths are
    // followed regardless of the active state.
    EXPECT_FALSE(s.Lookup("Level1")->activeSelf());
    EXPECT_EQ(goal->tag(), "MissionCollider");

    SceneObject* cone2 = s.Find("Cone2");
    ASSERT_NE(cone2, nullptr);
    EXPECT_EQ(cone2->tag(), "Hazard");
    EXPECT_EQ(cone2->transform().localScale(), Vec3(0.5f, 1, 0.5f));
    EXPECT_EQ(cone2->transform().localPosition(), Vec3(6, 0, 0));
    EXPECT_NE(cone2->transform().Find("Tip"), nullptr);
    ASSERT_EQ(cone2->components().size(), 2u);  // the template's and its own
    EXPECT_FALSE(cone2->components()[1]->enabled());
    EXPECT_EQ(s.Lookup("Cone1/Tip")->transform().position(), Vec3(5, 1, 0));
}

TEST(SceneLoader, ErrorsNameTheFilePointerAndExpectation) {
    Probe::RegisterOnce();
    struct Case {
        const char* what;
        const char* text;
        const char* pointer;
        const char* expected;
    };
    // Unknown keys and fields are errors, not ignored, so a slip such as "vale" for "value" is
    // reported where it stands. The reference A/C fails because A exists but has no child C.
    const Case cases[] = {
        {"malformed json", "{ \"name\": ", "", "well-formed JSON"},
        {"no objects", "{ \"name\": \"X\" }", "/objects", "a list of objects"},
        {"unknown type", R"({"objects":[{"name":"A","components":[{"type":"Rocket"}]}]})", "/objects/0/components/0/type",
         "registered component type"},
        {"unknown field", R"({"objects":[{"name":"A","components":[{"type":"Probe","vale":1}]}]})",
         "/objects/0/components/0/vale", "a field of Probe"},
        {"wrong type", R"({"objects":[{"name":"A","components":[{"type":"Probe","value":"seven"}]}]})",
         "/objects/0/components/0/value", "an integer"},
        {"bad vector", R"({"objects":[{"name":"A","position":[1,2]}]})", "/objects/0/position", "3 numbers"},
        {"path to nowhere", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Probe","other":"A/C"}]}]}]})",
         "/objects/0/children/0/components/0/other", "leads nowhere"},
        {"unknown template", R"({"objects":[{"template":"Cone"}]})", "/objects/0/template", "a template"},
        {"unknown object key", R"({"objects":[{"name":"A","colour":[1,0,0]}]})", "/objects/0/colour", "an object key"},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so the error and the running scene cannot come from the
        // case before.
        TestWorld w;
        w.scene();  // a running scene that must survive the failed load
        const std::string path = WriteTemp("bad_scene.json", c.text);
        EXPECT_FALSE(w.engine().scenes().LoadFileNow(path)) << c.what;
        const std::string err = w.engine().scenes().lastError();
        EXPECT_NE(err.find(path), std::string::npos) << c.what << ": " << err;
        // An empty pointer is found in any text, so the malformed case rests on the file name and
        // the wording.
        EXPECT_NE(err.find(c.pointer), std::string::npos) << c.what << ": " << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << ": " << err;
        // Stops here if the failed load took the scene away, since the next line reads through the
        // pointer.
        ASSERT_NE(w.engine().scene(), nullptr);
        EXPECT_EQ(w.engine().scene()->name(), "Test") << c.what;
    }
}

TEST(SceneLoader, BackgroundLoadSpreadsOverFramesWithProgress) {
    Probe::RegisterOnce();
    TestWorld w;
    std::string objects;
    for (int i = 0; i < 200; ++i) objects += std::string(i ? "," : "") + "{\"name\":\"Prop" + std::to_string(i) + "\"}";
    const std::string dir = ::testing::TempDir() + "bgload";
    // The folder may remain from an earlier run: -p accepts that, and the files below are written
    // anew.
    std::system(("mkdir -p " + dir).c_str());
    std::ofstream(dir + "/scenes.json") << R"({"scenes":["Menu","Big"]})";
    std::ofstream(dir + "/Menu.json") << R"({"name":"Menu","objects":[]})";
    std::ofstream(dir + "/Big.json") << "{\"name\":\"Big\",\"objects\":[" << objects << "]}";
    ASSERT_EQ(w.engine().scenes().SetSceneDirectory(dir), "");
    // Puts a scene in place first, so that the loop can check that it keeps running during the
    // background load.
    ASSERT_TRUE(w.engine().scenes().LoadNow(0));
    w.engine().scenes().SetObjectsPerFrame(50);
    auto op = w.engine().scenes().LoadSceneAsync(1);
    float last = op->progress();
    // Asking for the load builds nothing yet; the work is done inside the frames that follow.
    EXPECT_EQ(last, 0.0f);
    int frames = 0;
    // The bound of 100 frames turns a load that does not finish into a failed check instead of an
    // endless loop.
    while (!op->isDone() && frames < 100) {
        w.frame();
        ++frames;
        // Progress may stand still but must not fall.
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        if (!op->isDone()) {
            EXPECT_EQ(w.engine().scene()->name(), "Menu");  // the old scene runs on
        }
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    // 200 objects at 50 a frame take 4 frames. The new scene takes over in the frame that builds
    // the last batch, without a fifth frame for the switch.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(w.engine().scene()->name(), "Big");
    EXPECT_EQ(w.engine().scene()->objectCount(), 200u);
    EXPECT_EQ(w.trace().count("scene", "\"Big\""), 1);
}

TEST(SceneLoader, BackgroundProgressCountsWhatTemplatesAdd) {
    TestWorld w;
    // 20 rows of one object and the 10 its template adds: 220 in all.
    std::string rows;
    // The file lists only 20 objects, but each row brings 10 posts from its template: 20 * (1 +
    // 10) = 220.
    for (int i = 0; i < 20; ++i) rows += std::string(i ? "," : "") + "{\"name\":\"Row" + std::to_string(i) + "\",\"template\":\"Row\"}";
    std::string posts;
    for (int i = 0; i < 10; ++i) posts += std::string(i ? "," : "") + "{\"name\":\"Post" + std::to_string(i) + "\"}";
    const std::string dir = ::testing::TempDir() + "bgtemplates";
    std::system(("mkdir -p " + dir).c_str());
    std::ofstream(dir + "/scenes.json") << R"({"scenes":["Menu","Rows"]})";
    std::ofstream(dir + "/Menu.json") << R"({"name":"Menu","objects":[]})";
    std::ofstream(dir + "/Rows.json") << "{\"name\":\"Rows\",\"templates\":{\"Row\":{\"children\":[" << posts
                                      << "]}},\"objects\":[" << rows << "]}";
    ASSERT_EQ(w.engine().scenes().SetSceneDirectory(dir), "");
    ASSERT_TRUE(w.engine().scenes().LoadNow(0));
    w.engine().scenes().SetObjectsPerFrame(50);
    auto op = w.engine().scenes().LoadSceneAsync(1);
    for (int frame = 1; frame <= 4; ++frame) {
        w.frame();
        // The share is taken of the expanded total, known from the first frame on: 50/220 is about
        // 0.23, and 200/220 about 0.91 after the fourth. Measured against the 20 listed rows, it
        // would pass 1 in the first frame.
        EXPECT_NEAR(op->progress(), 50.0f * static_cast<float>(frame) / 220.0f, 1e-4) << frame;
    }
    // The fifth frame builds the 20 objects left over, so the last batch may be smaller than the
    // rest.
    w.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(w.engine().scene()->objectCount(), 220u);
}

TEST(SceneList, LoadsByIndexAndNameAndRejectsUnknownOnes) {
    TestWorld w;
    const std::string dir = ::testing::TempDir() + "scenelist";
    std::system(("mkdir -p " + dir).c_str());
    std::ofstream(dir + "/scenes.json") << R"({"scenes":["MainMenu","LevelSelection","GamePlay"]})";
    for (const char* n : {"MainMenu", "LevelSelection", "GamePlay"})
        std::ofstream(dir + "/" + n + ".json") << "{\"name\":\"" << n << "\",\"objects\":[]}";
    ASSERT_EQ(w.engine().scenes().SetSceneDirectory(dir), "");
    // w.scene() has not been called in this test, so no scene exists until the requested one is
    // loaded.
    w.engine().scenes().LoadScene("GamePlay");
    EXPECT_EQ(w.engine().scene(), nullptr);  // takes effect at the next frame
    w.frame();
    // The build index is the place in scenes.json, counted from 0, also when the scene was asked
    // for by name.
    EXPECT_EQ(w.engine().scene()->buildIndex(), 2);
    // The list has 3 scenes. The failure shows up through lastError() after the frame, and
    // GamePlay stays the running scene.
    w.engine().scenes().LoadScene(7);
    w.frame();
    EXPECT_EQ(w.engine().scene()->buildIndex(), 2);
    EXPECT_NE(w.engine().scenes().lastError().find("index 7"), std::string::npos);
    // A folder without a list gives an error text naming the file that could not be read.
    EXPECT_NE(w.engine().scenes().SetSceneDirectory(dir + "/missing").find("scenes.json"), std::string::npos);
}

}  // namespace
}  // namespace rm
