// The records kept in the store: stars by each level's thresholds, a best
// time kept only when beaten, an old store brought up to date, and records
// that do not hold up refused while the rest of the store stays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/levelrun/level_tables.h"
#include "game/levelrun/records.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

// Writes the three keys of one record straight into the settings, past RecordWin, so nothing is
// weighed or checked on the way in. The caller has to pass values that hold up together unless the
// test wants them refused.
void Store(Settings& s, int level, float time, float left, int stars) {
    s.SetFloat(records::BestTimeKey(level), time);
    s.SetFloat(records::TimeLeftKey(level), left);
    s.SetInt(records::StarsKey(level), stars);
}

TEST(Stars, ThresholdsOfEachLevel) {
    struct Case {
        int level;
        float seconds;
        int stars;
    };
    // Both thresholds belong to the better rating: on level 1, 25 seconds still earns three stars
    // and 25.01 earns two, while 40 earns two and 40.5 earns one. Below that there is no further
    // limit, so a win cannot come out with no stars.
    const Case cases[] = {
        {1, 22.45f, 3},  // the clean run of the playthrough
        {1, 25, 3},      // on the three-star time itself
        {1, 25.01f, 2},
        {1, 40, 2},
        {1, 40.5f, 1},
        {1, 59.9f, 1},   // any win earns one
        {2, 27.4f, 3},
        {2, 34, 2},
        {2, 38, 1},
        {7, 66.5f, 3},
        {7, 72.6f, 2},
        {12, 94.8f, 3},
        {12, 130, 1},
        {99, 5, 1},      // a level without thresholds: a win is a win
    };
    for (const Case& c : cases)
        EXPECT_EQ(records::StarsFor(c.level, c.seconds), c.stars) << "level " << c.level << " in " << c.seconds;
    // Every level has thresholds, three stars asking for less time than two.
    for (int level = 1; level <= 12; ++level) {
        // The lookup gives a pointer to the level's row, so the ASSERT has to stop the test on a
        // null before the next lines read through it.
        const auto* row = level_tables::For(records::kStarTimes, level);
        ASSERT_NE(row, nullptr) << level;
        EXPECT_LT(row->threeStars, row->twoStars) << level;
        // The two-star time has to lie under the clock's length, or no win on that level could
        // earn just one star.
        EXPECT_LT(row->twoStars, records::ClockLength(level)) << level;
    }
    // Twelve levels at three stars each make 36.
    EXPECT_EQ(records::MostTotalStars(), 36);
}

TEST(BestTime, KeptOnlyWhenBeaten) {
    TestWorld w;
    Settings& s = w.settings();
    // The steps share one store, so their order matters: each kept time is the result of all the
    // runs before it, and moving a row changes what the later ones expect.
    struct Step {
        float seconds;
        bool newBest;
        float kept;
        int stars;
    };
    // Level 1, run after run.
    const Step steps[] = {
        {45, true, 45, 1},     // the first win is the best so far
        {50, false, 45, 1},    // slower: the record stays
        {45, false, 45, 1},    // a tie does not beat it
        {30, true, 30, 2},
        {22.5f, true, 22.5f, 3},
        {59, false, 22.5f, 3},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.seconds);
        // The time left is what a 60-second clock would show at the win, so the 22.5-second run
        // passes 37.5.
        const records::WinResult r = records::RecordWin(s, 1, st.seconds, 60 - st.seconds);
        EXPECT_EQ(r.newBest, st.newBest);
        EXPECT_FLOAT_EQ(r.best.time, st.kept);
        // The result carries the record as it stands after the win, not the run just made. The
        // last run takes 59 seconds, worth one star alone, yet the best still reads three.
        EXPECT_EQ(r.best.stars, st.stars);
        EXPECT_FLOAT_EQ(s.GetFloat(records::BestTimeKey(1)), st.kept);
        EXPECT_EQ(s.GetInt(records::StarsKey(1)), st.stars);
    }
    // The last step ran 59 seconds with 1 left, so finding 37.5 here shows that a slower run
    // leaves this key alone too.
    EXPECT_FLOAT_EQ(s.GetFloat(records::TimeLeftKey(1)), 60 - 22.5f) << "the time left goes with its run";
    EXPECT_FALSE(s.HasKey(records::BestTimeKey(2))) << "other levels are untouched";
    EXPECT_EQ(records::TotalStars(s), 3);
}

TEST(BestTime, ARunNoClockCouldTimeIsNotKept) {
    TestWorld w;
    Settings& s = w.settings();
    // NaN compares false with everything, so a check that only turns away times below or above a
    // limit would let it through. The accepting test has to be one that NaN fails.
    for (float bad : {0.0f, -3.0f, 500.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(records::RecordWin(s, 1, bad, 10).newBest);
        EXPECT_FALSE(s.HasKey(records::BestTimeKey(1)));
    }
    EXPECT_TRUE(records::RecordWin(s, 1, 30, 30).newBest);
    // Minus one is less than 30, so a bare comparison of times would take it as a new best; the
    // range has to be checked as well.
    EXPECT_FALSE(records::RecordWin(s, 1, -1, 10).newBest) << "nor does it replace a sound one";
    EXPECT_FLOAT_EQ(s.GetFloat(records::BestTimeKey(1)), 30);
}

TEST(StoreCheck, AnOldStoreKeepsItsUnlocksAndGainsTheRecordsMark) {
    TestWorld w;
    Settings& s = w.settings();
    // What the game stored before it kept records.
    s.SetBool("first_time_lock_items", true);
    for (int level = 1; level <= 12; ++level) s.SetBool("LEVEL_" + std::to_string(level) + "_LOCKED", level > 4);
    s.SetString("USER_NAME", "Ann");
    // The list holds one message for each refused record. A level with no record at all is not a
    // refusal, so it comes back empty.
    EXPECT_TRUE(records::CheckStore(s).empty());
    for (int level = 1; level <= 12; ++level)
        EXPECT_EQ(s.GetBool("LEVEL_" + std::to_string(level) + "_LOCKED"), level > 4) << level;
    EXPECT_EQ(s.GetString("USER_NAME"), "Ann");
    EXPECT_EQ(s.GetInt(records::RECORDS_VERSION), records::kRecordsVersion);
    EXPECT_EQ(records::TotalStars(s), 0);
    // A store a later version marked keeps its mark.
    s.SetInt(records::RECORDS_VERSION, 7);
    records::CheckStore(s);
    EXPECT_EQ(s.GetInt(records::RECORDS_VERSION), 7);
}

TEST(StoreCheck, ARecordThatDoesNotHoldUpIsRefusedAndTheRestKept) {
    struct Case {
        const char* what;
        // A plain function pointer, so each lambda in the table must capture nothing and work only
        // on the settings it is given.
        void (*spoil)(Settings&);
        // For a record with parts missing this is a key that is absent, not one that holds a bad
        // value.
        const char* key;     // the key the message names
    };
    const Case cases[] = {
        {"a negative time", [](Settings& s) { s.SetFloat("BEST_TIME_3", -4); }, "BEST_TIME_3"},
        {"no time at all", [](Settings& s) { s.SetFloat("BEST_TIME_3", 0); }, "BEST_TIME_3"},
        {"longer than the clock can run", [](Settings& s) { s.SetFloat("BEST_TIME_3", 600); }, "BEST_TIME_3"},
        {"text in a number", [](Settings& s) { s.SetString("BEST_TIME_3", "fast"); }, "BEST_TIME_3"},
        {"a whole number past the clock", [](Settings& s) { s.SetInt("BEST_TIME_3", 100000); }, "BEST_TIME_3"},
        {"9 stars", [](Settings& s) { s.SetInt("STARS_3", 9); }, "STARS_3"},
        {"no stars", [](Settings& s) { s.SetInt("STARS_3", 0); }, "STARS_3"},
        {"stars as text", [](Settings& s) { s.SetString("STARS_3", "***"); }, "STARS_3"},
        {"a negative time left", [](Settings& s) { s.SetFloat("BEST_LEFT_3", -1); }, "BEST_LEFT_3"},
        {"a half record", [](Settings& s) { s.DeleteKey("STARS_3"); }, "STARS_3"},
        {"stars without a time", [](Settings& s) { s.DeleteKey("BEST_TIME_3"); s.DeleteKey("BEST_LEFT_3"); },
         "BEST_TIME_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, so the damage done by one cannot be refused in the next.
        TestWorld w;
        Settings& s = w.settings();
        s.SetBool("LEVEL_4_LOCKED", false);
        Store(s, 2, 30, 10, 2);
        Store(s, 3, 20, 60, 3);
        c.spoil(s);
        // Read has to turn the record down by itself, before CheckStore has removed anything.
        EXPECT_FALSE(records::Read(s, 3)) << "shown nowhere";
        const auto refused = records::CheckStore(s);
        // One bad record gives one message, even when two of its keys are gone.
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_NE(refused[0].find(c.key), std::string::npos) << refused[0];
        EXPECT_NE(refused[0].find("level 3"), std::string::npos) << refused[0];
        // All three keys go, even if only one was bad. Leaving the sound ones would make a half
        // record, to be refused again at the next check.
        for (const char* key : {"BEST_TIME_3", "BEST_LEFT_3", "STARS_3"}) EXPECT_FALSE(s.HasKey(key)) << key;
        ASSERT_TRUE(records::Read(s, 2)) << "the other level's record stays";
        EXPECT_FLOAT_EQ(records::Read(s, 2)->time, 30);
        // The fallback passed is true, so false can only come from the stored key having survived.
        EXPECT_FALSE(s.GetBool("LEVEL_4_LOCKED", true)) << "and so do the unlocks";
        EXPECT_TRUE(records::CheckStore(s).empty()) << "refused once";
    }
}

TEST(Records, ClearingForgetsRecordsGhostsAndTheQuestionButNotTheUnlocksOrTheName) {
    TestWorld w;
    Settings& s = w.settings();
    Store(s, 1, 22, 38, 3);
    // Level 12 stands beside level 1 so that clearing is seen to reach both ends of the range.
    Store(s, 12, 100, 35, 3);
    s.SetBool(records::NAME_ASKED, true);
    s.SetString("USER_NAME", "Ann");
    s.SetString("GHOST_LEVEL_12", "recorded run");
    s.SetBool("LEVEL_2_LOCKED", false);
    records::ClearRecords(s);
    EXPECT_EQ(records::TotalStars(s), 0);
    for (const char* key : {"BEST_TIME_1", "STARS_12", "BEST_LEFT_12", "NAME_ASKED", "GHOST_LEVEL_12"}) EXPECT_FALSE(s.HasKey(key)) << key;
    EXPECT_EQ(s.GetString("USER_NAME"), "Ann");
    EXPECT_FALSE(s.GetBool("LEVEL_2_LOCKED", true));
}

TEST(Records, TimesAndStarsAsTheyShow) {
    // Hundredths are rounded, not cut: 22.449 shows as 22.45, where cutting would give 22.44.
    EXPECT_EQ(records::FormatTime(22.449f), "0:22.45");
    EXPECT_EQ(records::FormatTime(94.8f), "1:34.80");
    // Rounding has to come before the split into minutes, or 59.999 would show as 0:60.00.
    EXPECT_EQ(records::FormatTime(59.999f), "1:00.00");
    EXPECT_EQ(records::FormatTime(-2), "0:00.00");
    // The text is always three signs long, with hollow stars filling the places not earned.
    EXPECT_EQ(records::StarText(2), "\u2605\u2605\u2606");
    EXPECT_EQ(records::StarText(3), "\u2605\u2605\u2605");
}

}  // namespace
}  // namespace rm
