// Stored progress: the first-run locks, the jet-ski and world locks, the level
// switcher, and the shared game state's first-use values.
#include <gtest/gtest.h>

#include "game/state/app_constants.h"
#include "game/state/game_manager.h"
#include "game/state/progress_behaviours.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

// The setting stores the lock, so open is its opposite. A level whose key was never written reads
// as open.
bool LevelOpen(Settings& s, int level) { return !s.GetBool(AppConstants::LevelLockKey(level)); }

TEST(LockInApps, FirstStartLocksAllButLevelOneAndNeverAgain) {
    TestWorld w;
    for (int l = 1; l <= 12; ++l) EXPECT_TRUE(LevelOpen(w.settings(), l)) << l;  // before it ever ran

    w.make("FirstRun").AddComponent<LockInApps>();
    // The locks are written when the component starts, which takes a frame.
    w.frame();
    EXPECT_TRUE(w.settings().GetBool(AppConstants::IS_FIRST_TIME));
    EXPECT_TRUE(LevelOpen(w.settings(), 1));
    for (int l = 2; l <= 12; ++l) EXPECT_FALSE(LevelOpen(w.settings(), l)) << l;

    // Unlocked by play, then the writer starts again in a new scene.
    w.settings().SetBool(AppConstants::CHECK_LEVEL_4_LOCKED, false);
    w.frame();  // saved, and traced, at the frame's end
    w.engine().scenes().NewEmptyScene("Again");
    // Counted only after the frame that traced the unlock. Taken earlier, that write would be put
    // down to the second start and the comparison below would fail.
    const int writes = w.trace().count("setting");
    w.make("FirstRun").AddComponent<LockInApps>();
    w.frame();
    // The first-time flag is already set, so the second start must write nothing at all; rewriting
    // the locks would close level 4 again.
    EXPECT_EQ(w.trace().count("setting"), writes);
    EXPECT_TRUE(LevelOpen(w.settings(), 4));
}

TEST(LockInApps, WritesTheLocksInOrder) {
    TestWorld w;
    w.make("FirstRun").AddComponent<LockInApps>();
    w.frame();
    std::vector<std::string> keys;
    for (const auto& e : w.trace().events())
        if (e["event"] == "setting") keys.push_back(e["key"]);
    // One first-time flag and twelve level locks. It has to stop the test on a mismatch, because
    // the lines below index the list up to 12.
    ASSERT_EQ(keys.size(), 13u);
    EXPECT_EQ(keys[0], "first_time_lock_items");
    // The flag takes index 0, so index and level number agree. Level 1 has its key written too,
    // though it stays open.
    for (int l = 1; l <= 12; ++l) EXPECT_EQ(keys[l], AppConstants::LevelLockKey(l));
}

TEST(LockKeys, OnlyTheIntegerOneReadsLocked) {
    TestWorld w;
    struct Case { int stored; bool locked; };
    // A lock counts only when the stored integer is exactly 1. Other non-zero values such as 2 or
    // -1 read as unlocked, unlike the usual C++ rule for turning numbers into bools.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        w.settings().SetInt("LEVEL_3_LOCKED", c.stored);
        EXPECT_EQ(w.settings().GetBool("LEVEL_3_LOCKED"), c.locked) << c.stored;
    }
    // The same digit stored as text is not a lock: the type must match as well as the value.
    w.settings().SetString("LEVEL_3_LOCKED", "1");
    EXPECT_FALSE(w.settings().GetBool("LEVEL_3_LOCKED"));
    // Wrapping one side in std::string makes this compare the characters and not the addresses of
    // two literals.
    EXPECT_EQ(AppConstants::CHECK_LEVEL_12_LOCKED, std::string("LEVEL_12_LOCKED"));
}

TEST(Prefs1, JetSkiAndWorldLocks) {
    TestWorld w;
    auto* p = w.make("Prefs").AddComponent<prefs1>();
    // Guards the index 4 below. The list counts from 0 while the jet skis are numbered from 1, so
    // index 4 holds number 5.
    ASSERT_EQ(p->JETS.size(), 5u);
    EXPECT_EQ(p->JETS[4], "JETSKI5");
    // Sets the starting locks: the first jet ski is open, the second and the second world are
    // locked until they are unlocked one by one.
    p->setFIRST();
    EXPECT_FALSE(p->check_jetski_locked(1));
    EXPECT_TRUE(p->check_jetski_locked(2));
    p->unlock_jetski(2);
    EXPECT_FALSE(p->check_jetski_locked(2));
    EXPECT_TRUE(p->check_world2());
    p->unlock_WORLD2();
    EXPECT_FALSE(p->check_world2());
}

TEST(Prefs1, JetSkisOutsideTheFiveTouchNoKey) {
    TestWorld w;
    auto* p = w.make("Prefs").AddComponent<prefs1>();
    const int writes = w.trace().count("setting");
    // 0 and 6 lie just outside 1 to 5. Such a number answers locked even straight after an unlock
    // call, so a bad index never makes a jet ski look available.
    for (int i : {0, 6, -3}) {
        p->unlock_jetski(i);
        EXPECT_TRUE(p->check_jetski_locked(i)) << i;
    }
    EXPECT_EQ(w.trace().count("setting"), writes);
}

struct LevelLoaderCase {
    const char* what;
    // An empty value leaves the setting unwritten, which is a different case from storing 0.
    std::optional<int> levelId;
    int count;
    int expectOn;  // -1: none
};

class LevelLoaderTest : public ::testing::TestWithParam<LevelLoaderCase> {};

// The setting and the list are both filled in before the first frame, because the loader makes its
// choice when it starts. Each element is then checked, so leaving a second one on fails as surely
// as choosing the wrong one.
TEST_P(LevelLoaderTest, SwitchesOnExactlyTheChosenElement) {
    const auto& c = GetParam();
    TestWorld w;
    if (c.levelId) w.settings().SetInt("LevelID", *c.levelId);
    std::vector<SceneObject*> levels;
    auto* loader = w.make("Loader").AddComponent<LevelLoader>();
    for (int i = 0; i < c.count; ++i) {
        levels.push_back(&w.make("Level" + std::to_string(i)));
        loader->Levels.push_back(levels.back()->ref());
    }
    w.frame();
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(levels[i]->activeSelf(), i == c.expectOn) << c.what << " " << i;
}

// The stored number is held within the list: with 3 elements 3 and 40 both give index 2, while -2
// and a missing setting give 0. With an empty list there is nothing to compare, and the case only
// has to run through.
INSTANTIATE_TEST_SUITE_P(Cases, LevelLoaderTest,
                         ::testing::Values(LevelLoaderCase{"missing", std::nullopt, 3, 0},
                                           LevelLoaderCase{"in range", 1, 3, 1},
                                           LevelLoaderCase{"equal to size", 3, 3, 2},
                                           LevelLoaderCase{"past the end", 40, 3, 2},
                                           LevelLoaderCase{"negative", -2, 3, 0},
                                           LevelLoaderCase{"empty list", 1, 0, -1}));

TEST(LevelLoader, AnElementThatIsGoneIsLeftAlone) {
    TestWorld w;
    SceneObject& gone = w.make("Gone");
    SceneObject& a = w.make("A");
    auto* loader = w.make("Loader").AddComponent<LevelLoader>();
    loader->Levels = {gone.ref(), a.ref()};
    // Held back so that the first frame can finish the destruction before the loader has started.
    loader->SetEnabled(false);
    w.scene().Destroy(gone);
    w.frame();
    loader->SetEnabled(true);  // starts now, with element 0 gone
    w.frame();
    // No level is stored, so the choice is element 0, which is gone. The other element is still
    // switched off, and nothing takes the missing one's place.
    EXPECT_FALSE(a.activeSelf());
}

TEST(GameManager, FirstUseValuesAndOneRecordForTheProcess) {
    // The record lives as long as the process, so values left by an earlier test would otherwise
    // show up here.
    GameManager::ResetToFirstUse();
    GameManager& g = GameManager::Instance();
    // Compares addresses: two calls must hand out the same object, not equal copies.
    EXPECT_EQ(&g, &GameManager::Instance());
    EXPECT_FLOAT_EQ(g.barfilling, 1.0f);
    EXPECT_TRUE(g.firsttimetag);
    EXPECT_TRUE(g.showtag);
    for (int v : {g.a, g.i_CurrentLevel, g.i_GameMode, g.i, g.current_Color}) EXPECT_EQ(v, 1);
    for (int v : {g.count, g.check1, g.popcheck, g.enemy, g.rings_collected, g.bus_Number, g.i_AcceleratorValue})
        EXPECT_EQ(v, 0);
    for (bool b : {g.gamewin, g.gameover, g.time, g.pause, g.b_IsTimeEnable, g.b_IsGameOver, g.FadeProcess, g.ARROW,
                   g.falling, g.playername, g.timeover, g.check})
        EXPECT_FALSE(b);
    EXPECT_EQ(g.f_Munites, 0.0f);
    EXPECT_FALSE(g.go_Level1);
}

TEST(GameManager, KeepsChoicesAcrossSceneLoads) {
    TestWorld w;
    w.game().i_CurrentLevel = 9;
    w.game().i_GameMode = 2;
    w.game().bus_Number = 4;
    SceneObject& group = w.make("Level9");
    // A reference to a scene object, unlike the plain numbers above, can't outlive the scene: once
    // the new scene replaces the old one it tests as empty.
    w.game().go_Level9 = group.ref();
    w.engine().scenes().NewEmptyScene("Menu");
    EXPECT_EQ(w.game().i_CurrentLevel, 9);
    EXPECT_EQ(w.game().i_GameMode, 2);
    EXPECT_EQ(w.game().bus_Number, 4);
    EXPECT_FALSE(w.game().go_Level9);  // the group went with its scene
}

}  // namespace
}  // namespace rm
