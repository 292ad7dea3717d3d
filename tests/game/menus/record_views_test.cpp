// The records in the shipped menus: the board's rows from the stored best
// runs (and its plain rows with none), the stars and best time on each
// level's card and carousel item, and the main menu's star total.
#include <gtest/gtest.h>

#include <string>

#include "game/levelrun/records.h"
#include "game/menus/leaderboard.h"
#include "platform/hud/hud_text.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

void Store(Settings& s, int level, float time, int stars) {
    s.SetFloat(records::BestTimeKey(level), time);
    s.SetFloat(records::TimeLeftKey(level), 5);
    s.SetInt(records::StarsKey(level), stars);
}

struct Menus {
    TestWorld w;
    Menus() {
        w.useScenes("assets/scenes");
        w.settings().SetInt("FIRSTTIMEOPENING", 0);
    }
    // The shared lists outlive the world: the next test finds them as a fresh process does.
    ~Menus() {
        TestWorld empty;
        Ranking_list::FillFromStore(empty.settings());
        for (auto* list : {&Ranking_list::NAMES_(), &Ranking_list::RANKS_()}) list->fill(std::nullopt);
    }
    void open(const char* scene, int index) {
        w.load(std::string("assets/scenes/") + scene + ".json", index);
        w.frame();
    }
    void openBoard() {
        open("MainMenu", 0);
        w.call("Board", "Open");
        w.frame();
    }
    std::string text(const std::string& path) {
        SceneObject* o = w.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<HudText>()->text : "";
    }
    std::string row(const char* column, int r) { return text(column + std::to_string(r)); }
};

TEST(BoardFromStore, BestRunsFirstUnderThePlayersName) {
    Menus m;
    Settings& s = m.w.settings();
    s.SetString("USER_NAME", "Ann");
    Store(s, 1, 30, 2);     // half of level 1's minute
    Store(s, 2, 27.5f, 3);
    Store(s, 4, 80, 2);     // most of level 4's minute and a half
    Store(s, 12, 95, 3);
    s.SetFloat(records::BestTimeKey(5), -3);   // does not hold up: not on the board
    m.openBoard();
    EXPECT_TRUE(m.w.find("Canvas/BoardPanel")->activeSelf());
    struct Row {
        int row;
        const char *rank, *level, *time, *stars, *name;
    };
    const Row rows[] = {
        {1, "1.", "Level 2", "0:27.50", "\u2605\u2605\u2605", "Ann"},    // 69% of its clock used
        {2, "2.", "Level 12", "1:35.00", "\u2605\u2605\u2605", "Ann"},   // 70%
        {3, "3.", "Level 1", "0:30.00", "\u2605\u2605\u2606", "Ann"},    // fewer stars, however quick
        {4, "4.", "Level 4", "1:20.00", "\u2605\u2605\u2606", "Ann"},
        {5, "5.", "", "", "", ""},   // a slot with no run is unset: its rank shows, nothing else
        {8, "8.", "", "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(m.row("rank", r.row), r.rank);
        EXPECT_EQ(m.row("level", r.row), r.level);
        EXPECT_EQ(m.row("time", r.row), r.time);
        EXPECT_EQ(m.row("stars", r.row), r.stars);
        EXPECT_EQ(m.row("name", r.row), r.name);
    }
    m.w.call("Board", "Close");
    EXPECT_FALSE(m.w.find("Canvas/BoardPanel")->activeSelf());
}

TEST(BoardFromStore, WithNothingStoredTheRowsAreTheRanksAlone) {
    Menus m;
    m.openBoard();
    for (int r = 1; r <= 8; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(m.row("rank", r), std::to_string(r) + ".");
        for (const char* column : {"level", "time", "stars", "name"}) EXPECT_EQ(m.row(column, r), "") << column;
    }
}

TEST(BoardFromStore, ANamelessPlayerAndAResetStore) {
    Menus m;
    Store(m.w.settings(), 3, 20, 3);
    m.openBoard();
    EXPECT_EQ(m.row("name", 1), Ranking_list::kNoName);
    // Progress reset: the board forgets the runs it showed.
    records::ClearRecords(m.w.settings());
    m.openBoard();
    EXPECT_EQ(m.row("level", 1), "");
    EXPECT_EQ(m.row("name", 1), "");
    EXPECT_EQ(m.row("rank", 1), "1.");
}

TEST(LevelRecords, CardsCarouselAndTheMenusTotal) {
    Menus m;
    Store(m.w.settings(), 1, 22.45f, 3);
    Store(m.w.settings(), 3, 61, 1);
    m.open("LevelSelection", 1);
    EXPECT_EQ(m.text("Canvas/Panels/Level1/Record"), "\u2605\u2605\u2605  0:22.45");
    EXPECT_EQ(m.text("Canvas/Panels/Level3/Record"), "\u2605\u2606\u2606  1:01.00");
    EXPECT_EQ(m.text("Canvas/Panels/Level2/Record"), "") << "not won yet";
    EXPECT_EQ(m.text("Canvas/Carousel/Item/Slot1/Record"), "\u2605\u2605\u2605  0:22.45");
    EXPECT_EQ(m.text("Canvas/Carousel/Item/Slot8/Record"), "");
    m.open("MainMenu", 0);
    EXPECT_EQ(m.text("Canvas/Corner/Exit/StarTotal/Label"), "\u2605 4/36");
}

}  // namespace
}  // namespace rm
