// The gameplay scene, built object by object, against what the loader built
// before it read files into its own document: every object's path, name, tag,
// state and transform, and every component's fields as the registry reads
// them back. Set RM_WRITE_SCENE_GOLDEN=1 to write the file afresh after a
// deliberate change to the scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

nlohmann::json Floats(std::initializer_list<float> v) { return nlohmann::json(std::vector<float>(v)); }

std::string DumpObject(const SceneObject& o) {
    const Transform& t = o.transform();
    nlohmann::json j;
    j["path"] = o.path();
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["active"] = o.activeSelf();
    j["position"] = Floats({t.localPosition().x, t.localPosition().y, t.localPosition().z});
    j["rotation"] = Floats({t.localRotation().w, t.localRotation().x, t.localRotation().y, t.localRotation().z});
    j["scale"] = Floats({t.localScale().x, t.localScale().y, t.localScale().z});
    j["children"] = t.children().size();
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : o.components()) {
        nlohmann::json cj;
        cj["type"] = c->type() ? c->type()->name : "?";
        cj["enabled"] = c->enabled();
        if (c->type())
            for (const FieldDesc& f : c->type()->fields) cj["fields"][f.name] = f.get(c.get());
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j.dump();
}

// Depth first, in each object's child order.
std::vector<std::string> DumpScene(const Scene& scene) {
    std::vector<std::string> lines;
    std::vector<const SceneObject*> walk;
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it) walk.push_back(*it);
    while (!walk.empty()) {
        const SceneObject* o = walk.back();
        walk.pop_back();
        lines.push_back(DumpObject(*o));
        const auto& kids = o->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) walk.push_back(&(*it)->gameObject());
    }
    return lines;
}

TEST(SceneLoaderGolden, GamePlayBuildsAsItAlwaysHas) {
    TestWorld w;
    ASSERT_TRUE(w.load("assets/scenes/GamePlay.json"));
    const std::vector<std::string> lines = DumpScene(w.scene());
    const std::string golden = TestWorld::SourcePath("tests/platform/scene/golden/GamePlay.objects.jsonl");
    if (const char* write = std::getenv("RM_WRITE_SCENE_GOLDEN"); write && std::string(write) == "1") {
        std::ofstream out(golden);
        for (const std::string& l : lines) out << l << "\n";
        GTEST_SKIP() << "wrote " << golden;
    }
    std::ifstream in(golden);
    ASSERT_TRUE(in) << golden;
    std::vector<std::string> expected;
    for (std::string l; std::getline(in, l);) expected.push_back(l);
    ASSERT_GT(expected.size(), 1000u) << "the golden holds the whole scene";
    const std::size_t n = std::min(lines.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(lines[i], expected[i]) << "object " << i;
    EXPECT_EQ(lines.size(), expected.size());
}

}  // namespace
}  // namespace rm
