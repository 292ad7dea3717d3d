// Random paint: draws from the whole list through the engine's seeded source,
// anew every second where asked, and only in the slot asked for.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/objectives/random_materials.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

// The entries differ only in colour, which is enough for PaintIndex to tell them apart.
const std::vector<Material> kPaints = {
    Material{Color::Red(), "", {0, 0}, {1, 1}},
    Material{Color::Blue(), "", {0, 0}, {1, 1}},
    Material{Color::Yellow(), "", {0, 0}, {1, 1}},
};

int PaintIndex(const Material& m) {
    for (std::size_t i = 0; i < kPaints.size(); ++i)
        if (kPaints[i] == m) return static_cast<int>(i);
    // Also the answer for the starting materials, so -1 means that the slot was not painted.
    return -1;
}

// The paint of slot `slot` once a second for `seconds` seconds, starting with the first frame.
template <class Changer>
std::vector<int> Paints(std::uint64_t seed, int seconds, int slot = 0, int slots = 1) {
    TestWorld w(TestWorld::Config{true, 1.0f / 60, seed});
    SceneObject& o = w.make("Bus");
    auto* r = o.AddComponent<MeshRenderer>();
    // White "metal" is not in kPaints, so a slot that was never painted cannot pass for a drawn
    // one.
    r->materials.assign(static_cast<std::size_t>(slots), Material{Color::White(), "metal", {0, 0}, {1, 1}});
    auto* c = o.AddComponent<Changer>();
    c->array = kPaints;
    // The slot is handed over only to a Changer that has a member named no; for the others this
    // line is dropped at compile time and the default slot 0 is read.
    if constexpr (requires { c->no; }) c->no = slot;
    std::vector<int> seen;
    w.frame();
    for (int s = 0; s < seconds; ++s) {
        // Read before the second passes, so entry 0 is the look after the first frame alone and
        // entry s the look s seconds later.
        seen.push_back(PaintIndex(r->materials[static_cast<std::size_t>(slot)]));
        w.seconds(1.0f);
    }
    return seen;
}

TEST(RandomPaint, OnceAtStartFromTheSeededSource) {
    std::set<int> firsts;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const std::vector<int> p = Paints<randomize_color>(seed, 3);
        EXPECT_NE(p[0], -1);
        EXPECT_EQ(p[1], p[0]) << "painted once only";
        EXPECT_EQ(p[2], p[0]);
        firsts.insert(p[0]);
    }
    EXPECT_EQ(firsts.size(), kPaints.size()) << "every entry can come up";
    EXPECT_EQ(Paints<randomize_color>(7, 1), Paints<randomize_color>(7, 1)) << "a seed repeats the look";
}

TEST(RandomPaint, EverySecondDrawsAnewAndMayRepeat) {
    const std::vector<int> p = Paints<randomize_color_everysec>(99, 60);
    std::set<int> kinds(p.begin(), p.end());
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
    int changes = 0, repeats = 0;
    // Sixty samples make 59 neighbouring pairs. An even draw from three paints repeats about one
    // time in three, near 20 repeats and 39 changes, so both limits below leave wide room.
    for (std::size_t i = 1; i < p.size(); ++i) (p[i] == p[i - 1] ? repeats : changes)++;
    EXPECT_GT(changes, 20);
    EXPECT_GT(repeats, 5) << "the same paint can come twice in a row";
    // The whole sequence has to match, not just the first paint, so each later draw must come from
    // the seeded source too.
    EXPECT_EQ(p, Paints<randomize_color_everysec>(99, 60));
}

TEST(RandomPaint, BySlotChangesOnlyItsSlot) {
    TestWorld w;
    SceneObject& o = w.make("Bus");
    auto* r = o.AddComponent<MeshRenderer>();
    const Material glass{Color::Black(), "glass", {0, 0}, {1, 1}};
    // Both slots start alike, so a change that spilled into slot 0 would show at once.
    r->materials = {glass, glass};
    auto* c = o.AddComponent<randomize_by_num>();
    c->array = kPaints;
    c->no = 1;
    std::set<int> second;
    for (int s = 0; s < 30; ++s) {
        w.seconds(1.0f);
        ASSERT_EQ(r->materials.size(), 2u);
        EXPECT_EQ(r->materials[0], glass);
        second.insert(PaintIndex(r->materials[1]));
        EXPECT_EQ(c->mats, r->materials);
    }
    EXPECT_EQ(second, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(c->size, 3);
}

TEST(RandomPaint, ASlotTheRendererDoesNotHaveIsLeftAlone) {
    TestWorld w;
    SceneObject& o = w.make("Bus");
    auto* r = o.AddComponent<MeshRenderer>();
    // A copy, taken before the behaviour is added, to compare with after three seconds of draws
    // aimed at a slot past the end.
    const std::vector<Material> before = r->materials;
    auto* c = o.AddComponent<randomize_by_num>();
    c->array = kPaints;
    c->no = 3;
    w.seconds(3.0f);
    EXPECT_EQ(r->materials, before);
    // Still trying each second, in case the renderer gains the slot.
    r->materials.resize(4);
    w.seconds(1.0f);
    EXPECT_NE(PaintIndex(r->materials[3]), -1);
}

// Paint is only a look: however many painted props a level gains, the draws
// its riders and hazards take under the same seed stay what they were.
TEST(RandomPaint, PaintLeavesTheGameplayDrawsAlone) {
    auto gameplayDraws = [](int paintedProps) {
        TestWorld w(TestWorld::Config{true, 1.0f / 60, 7});
        for (int i = 0; i < paintedProps; ++i) {
            SceneObject& o = w.make("Prop" + std::to_string(i));
            o.AddComponent<MeshRenderer>()->materials.assign(1, Material{Color::White(), "", {0, 0}, {1, 1}});
            o.AddComponent<randomize_by_num>()->array = kPaints;
        }
        w.seconds(3.0f);
        std::vector<float> draws;
        for (int i = 0; i < 8; ++i) draws.push_back(w.engine().random().Value());
        return draws;
    };
    EXPECT_EQ(gameplayDraws(0), gameplayDraws(5));
}

}  // namespace
}  // namespace rm
