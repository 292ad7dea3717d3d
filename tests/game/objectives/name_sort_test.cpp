// The name sort: its order, the names it leaves alone, equal prefixes, its
// timing, and a large group.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "game/objectives/name_sort.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> out;
    for (const Transform* c : o.transform().children()) out.push_back(c->gameObject().name());
    return out;
}

struct SortWorld {
    TestWorld w;
    SceneObject& group;
    SceneObject& into;
    SortMyWayKuv* sort;
    explicit SortWorld(const std::vector<std::string>& names)
        : group(w.make("Props")), into(w.make("RANDOMT")) {
        float x = 0;
        for (const std::string& n : names) {
            SceneObject& c = w.make(n, &group);
            c.transform().SetLocalPosition({x += 2, 0, 0});
        }
        group.transform().SetLocalPosition({100, 0, 0});
        sort = group.AddComponent<SortMyWayKuv>();
        sort->fromThis = &group;
    }
    void run() { w.seconds(5.1f); }
};

TEST(NameSort, MovesChildrenUnderTheParentInOrderOfTheirFirstThreeCharacters) {
    SortWorld s({"Cab", "Abc", "Bxy"});
    s.w.seconds(4.9f);
    EXPECT_EQ(ChildNames(s.into).size(), 0u) << "not before 5 s";
    EXPECT_EQ(s.sort->array1, (std::vector<std::string>{"Cab", "Abc", "Bxy"}));
    EXPECT_EQ(s.sort->array2, (std::vector<int>{'C', 'A', 'B'}));
    EXPECT_EQ(s.sort->array4, (std::vector<int>{'b', 'c', 'y'}));
    const Vec3 world = s.w.find("Props/Abc")->transform().position();
    s.w.seconds(0.2f);
    EXPECT_EQ(ChildNames(s.into), (std::vector<std::string>{"Abc", "Bxy", "Cab"}));
    EXPECT_EQ(ChildNames(s.group).size(), 0u);
    EXPECT_EQ(s.w.find("RANDOMT/Abc")->transform().position(), world) << "keeps its place in the world";
}

TEST(NameSort, LeavesOutOfRangeAndShortNamesAndKeepsEqualPrefixesInOrder) {
    SortWorld s({"Zed2", " abc", "Abc9", "~xy", "Zed1", "Ab", "<<<", "||}", "Abc1", "a b", "|||"});
    s.run();
    // Codes 60 ('<') to 124 ('|') with the defaults; a space (32), '~' (126),
    // '}' (125) and a third character that is missing are out.
    EXPECT_EQ(ChildNames(s.into), (std::vector<std::string>{"<<<", "Abc9", "Abc1", "Zed2", "Zed1", "|||"}));
    EXPECT_EQ(ChildNames(s.group), (std::vector<std::string>{" abc", "~xy", "Ab", "||}", "a b"}));
}

TEST(NameSort, TheRangeIsAuthored) {
    SortWorld s({"bb", "abc", "Abc", "acb"});
    s.sort->min_ACCII = 'a';
    s.sort->max_ACCII = 'c';  // c itself is out
    s.run();
    EXPECT_EQ(ChildNames(s.into), (std::vector<std::string>{}));
    SortWorld t({"abb", "aab", "bab", "bbb", "aba"});
    t.sort->min_ACCII = 'a';
    t.sort->max_ACCII = 'c';
    t.run();
    EXPECT_EQ(ChildNames(t.into), (std::vector<std::string>{"aab", "aba", "abb", "bab", "bbb"}));
}

TEST(NameSort, SortsInPlaceWhenTheGroupIsTheParent) {
    SortWorld s({"Cab", "Abc", "Bxy"});
    s.into.SetName("Stock");
    s.group.SetName("RANDOMT");
    s.run();
    EXPECT_EQ(ChildNames(s.group), (std::vector<std::string>{"Abc", "Bxy", "Cab"}));
}

TEST(NameSort, NotesOnlyTheChildrenThereAre) {
    SortWorld s({"Cab", "Abc"});
    // Counted from its own children, noted from another group with fewer.
    SceneObject& other = s.w.make("Other");
    s.w.make("Bxy", &other);
    s.sort->fromThis = &other;
    s.sort->array2 = {'Z', 'Z', 'Z'};  // left over from authoring: not used
    s.run();
    EXPECT_EQ(s.sort->array1, (std::vector<std::string>{"Bxy", ""}));
    EXPECT_EQ(ChildNames(s.into), (std::vector<std::string>{"Bxy"}));
    EXPECT_EQ(ChildNames(s.group), (std::vector<std::string>{"Cab", "Abc"}));
}

TEST(NameSort, SkipsWhatIsGoneAndWaitsForNoParent) {
    SortWorld s({"Cab", "Abc", "Bxy"});
    s.w.seconds(1.0f);
    s.w.scene().Destroy(*s.w.find("Props/Abc"));
    s.into.SetActive(false);  // switched off: not found by name
    s.run();
    EXPECT_EQ(ChildNames(s.group), (std::vector<std::string>{"Cab", "Bxy"}));
    EXPECT_EQ(ChildNames(s.into).size(), 0u);
}

TEST(NameSort, TwoThousandChildrenEndInTheOrderOfTheCodeByCodeWalk) {
    // Short names from a small alphabet, so many share their first three
    // characters; some characters lie outside the range.
    const std::string alphabet = "<AZaz|} ~_";
    std::mt19937 gen(2024);
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i) {
        std::string n;
        for (int c = 0; c < 3; ++c) n += alphabet[gen() % alphabet.size()];
        names.push_back(n + std::to_string(i));
    }
    SortWorld s(names);
    s.run();

    // The walk as a level designer reads it: every code triple of the range in
    // turn, and within one every child in its old order.
    std::map<std::tuple<int, int, int>, std::vector<std::string>> byTriple;
    for (const std::string& n : names)
        byTriple[{static_cast<unsigned char>(n[0]), static_cast<unsigned char>(n[1]), static_cast<unsigned char>(n[2])}]
            .push_back(n);
    std::vector<std::string> expected;
    for (int a = 60; a < 125; ++a)
        for (int b = 60; b < 125; ++b)
            for (int c = 60; c < 125; ++c)
                if (auto it = byTriple.find({a, b, c}); it != byTriple.end())
                    expected.insert(expected.end(), it->second.begin(), it->second.end());
    ASSERT_GT(expected.size(), 300u);
    ASSERT_LT(expected.size(), 1500u);
    EXPECT_EQ(ChildNames(s.into), expected);
    EXPECT_EQ(ChildNames(s.group).size() + expected.size(), 2000u);
}

}  // namespace
}  // namespace rm
