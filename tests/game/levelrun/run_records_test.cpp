// A won level on the shipped gameplay scene: the run is timed on the level
// clock, weighed against the record, shown on the level-complete dialog, and
// the first win of all asks for the player's name.
#include <gtest/gtest.h>

#include <string>

#include "game/levelrun/records.h"
#include "game/levelrun/run_records.h"
#include "game/state/game_manager.h"
#include "platform/hud/hud_text.h"
#include "platform/hud/input_field.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

// Hears of new bests as the ghost does.
class BestListener : public Behaviour {
public:
    // The count tells a missed call from a repeated one, and level keeps the argument of the
    // latest call, 0 meaning none has come.
    int calls = 0, level = 0;
    void NewBestRun(int l) {
        ++calls;
        level = l;
    }
    // The operation is registered under a name given as text, so renaming the method alone would
    // not change the name others call it by.
    static void Describe(TypeInfo<BestListener>& t) { t.op("NewBestRun", &BestListener::NewBestRun); }
};

// A world set for one level but not yet loaded. Settings a test writes between the constructor and
// ride() are therefore in the store before the gameplay scene starts.
struct Won {
    TestWorld w;
    BestListener* listener = nullptr;
    float leftAtWin = 0;

    explicit Won(int level = 1) {
        // The registry is global and several of these are built in one process, so the static
        // makes the registration happen only once.
        static bool registered = [] {
            TypeRegistry::Global().Register<BestListener>("BestListener");
            return true;
        }();
        (void)registered;
        w.useScenes("assets/scenes");
        w.game().i_CurrentLevel = level;
        w.game().i_GameMode = 1;
        w.game().bus_Number = 3;
    }
    void ride(float underBrief, float riding) {
        w.load("assets/scenes/GamePlay.json", 2);
        w.frame();
        SceneObject& l = w.make("Listener");
        listener = l.AddComponent<BestListener>();
        // This replaces the whole list, so for the test the listener is the only one told.
        records().tellOnNewBest = {l.ref()};
        w.seconds(underBrief);
        w.call("GamePlay", "okbtn");
        w.seconds(riding);
        const GameManager& g = w.game();
        // The clock is kept in three parts, the last in hundredths: 0, 48 and 50 make 48.5
        // seconds. It is read just before the win is called, while it still shows the moment of
        // winning.
        leftAtWin = g.f_Munites * 60 + g.f_Seconds + g.f_Miliseconds / 100;
        w.call("GamePlay", "ShowLevelCompleteDialog");
        w.seconds(1.5f);
    }
    // Nothing is checked for null here, so this can only be used once ride() has loaded the scene.
    RunRecords& records() { return *w.find("RunRecords")->GetComponent<RunRecords>(); }
    std::string text(const std::string& item, const std::string& dialog = "LevelCompleteDialog") {
        return w.find("Hud/" + dialog + "/Record/" + item)->GetComponent<HudText>()->text;
    }
    bool on(const char* path) { return w.find(path)->activeSelf(); }
};

TEST(RunRecords, AFirstWinIsTimedFromGoAndBecomesTheBest) {
    Won m;
    m.ride(3, 12);
    // What the level clock counted, not the brief's three seconds nor the
    // opening shot's, which stand the clock.
    const float taken = m.w.settings().GetFloat(records::BestTimeKey(1));
    // The countdown drops what is left of a frame at each second it turns,
    // so it reads a little behind the time it ran.
    EXPECT_NEAR(taken, 60 - m.leftAtWin, 0.03f * taken);
    // Counting the brief as well would bring the time towards 15 seconds, and counting the opening
    // shot would bring it to about 12, so the upper limit catches either.
    EXPECT_GT(taken, 5);
    EXPECT_LT(taken, 12);
    EXPECT_NEAR(m.records().elapsed, taken, 1e-4f);
    EXPECT_EQ(m.w.settings().GetInt(records::StarsKey(1)), 3);
    EXPECT_NEAR(m.w.settings().GetFloat(records::TimeLeftKey(1)), m.leftAtWin, 1e-3f);
    EXPECT_EQ(m.text("Stars"), "\u2605\u2605\u2605");
    // The whole line is compared: a first win shows its own time and no earlier best beside it.
    EXPECT_EQ(m.text("Time"), "Time " + records::FormatTime(taken));
    EXPECT_EQ(m.text("NewBest"), "NEW BEST!");
    EXPECT_EQ(m.listener->calls, 1);
    EXPECT_EQ(m.listener->level, 1);
    // The clock stopped with the win: later frames add nothing.
    m.w.seconds(2);
    EXPECT_NEAR(m.records().elapsed, taken, 1e-4f);
}

TEST(RunRecords, ASlowerRunKeepsTheBestAndSaysSo) {
    Won m;
    // The three values make a full and sound record, 9.5 taken and 50.5 left of 60. A missing or
    // impossible part would have it refused, and the run below would then count as a first win.
    m.w.settings().SetFloat(records::BestTimeKey(1), 9.5f);
    m.w.settings().SetFloat(records::TimeLeftKey(1), 50.5f);
    m.w.settings().SetInt(records::StarsKey(1), 3);
    // The time counted has to land above 25 and no higher than 40 seconds for the two stars
    // expected below, even with the opening shot taken off.
    m.ride(0.5f, 30);
    EXPECT_FLOAT_EQ(m.w.settings().GetFloat(records::BestTimeKey(1)), 9.5f);
    EXPECT_EQ(m.text("Stars"), "\u2605\u2605\u2606") << "the stars of this run";
    EXPECT_EQ(m.text("NewBest"), "");
    // The line also holds this run's time, which varies a little, so only the part with the best
    // is looked for.
    EXPECT_NE(m.text("Time").find("Best 0:09.50"), std::string::npos) << m.text("Time");
    EXPECT_EQ(m.listener->calls, 0);
    EXPECT_FALSE(m.records().wonNewBest);
}

TEST(NameForm, AskedOverTheFirstWinOnlyAndKeepsATypedName) {
    {
        Won m;
        m.ride(0.5f, 5);
        EXPECT_TRUE(m.on("Hud/LevelCompleteDialog/NameForm"));
        for (const char* b : {"NextBtn", "ReplayBtn", "MenuBtn"})
            EXPECT_FALSE(m.on((std::string("Hud/LevelCompleteDialog/") + b).c_str())) << b << " is under the form";
        auto* field = m.w.find("Hud/LevelCompleteDialog/NameForm/Field")->GetComponent<InputField>();
        ASSERT_TRUE(field->Focus());
        // The last letter lies outside ASCII and takes more than one byte in UTF-8, so a name cut
        // or filtered by bytes would not come back the same.
        field->Type("Zoë");
        m.w.call("Hud/LevelCompleteDialog/NameForm", "Keep");
        m.w.frame();
        EXPECT_FALSE(m.on("Hud/LevelCompleteDialog/NameForm"));
        EXPECT_EQ(m.w.settings().GetString("USER_NAME"), "Zoë");
        EXPECT_TRUE(m.on("Hud/LevelCompleteDialog/NextBtn")) << "the dialog's buttons are back";
        EXPECT_EQ(m.w.engine().scene()->name(), "GamePlay") << "the player stays on the dialog";
    }
    // A player who skipped is not asked again.
    Won m;
    // No record is stored, so this is still a first win; the mark alone has to keep the form away.
    m.w.settings().SetBool(records::NAME_ASKED, true);
    m.ride(0.5f, 5);
    EXPECT_FALSE(m.on("Hud/LevelCompleteDialog/NameForm"));
    EXPECT_TRUE(m.on("Hud/LevelCompleteDialog/NextBtn"));
}

TEST(RunRecords, TheLastLevelShowsItsRecordOnTheGameCompleteDialogAndAsksNoName) {
    Won m(12);
    m.ride(0.5f, 20);
    EXPECT_EQ(m.text("Stars", "GameCompleteDialog"), "\u2605\u2605\u2605");
    EXPECT_EQ(m.text("NewBest", "GameCompleteDialog"), "NEW BEST!");
    EXPECT_TRUE(m.w.settings().HasKey(records::BestTimeKey(12)));
    EXPECT_FALSE(m.on("Hud/LevelCompleteDialog/NameForm"));
    // The key must not be written at all: a mark set here would silence the question on a later
    // win where the form could be shown.
    EXPECT_FALSE(m.w.settings().HasKey(records::NAME_ASKED)) << "the question waits for a dialog that shows it";
}

TEST(NameForm, SkippingKeepsNothingAndAnEmptyNameIsAskedFor) {
    Won m;
    m.ride(0.5f, 5);
    // Nothing has been typed, so this presses Keep on an empty field.
    m.w.call("Hud/LevelCompleteDialog/NameForm", "Keep");
    m.w.frame();
    EXPECT_TRUE(m.on("Hud/LevelCompleteDialog/NameForm")) << "an empty name closes nothing";
    EXPECT_EQ(m.w.find("Hud/LevelCompleteDialog/NameForm/Prompt")->GetComponent<HudText>()->color, Color::Red());
    m.w.call("Hud/LevelCompleteDialog/NameForm", "Skip");
    m.w.frame();
    EXPECT_FALSE(m.on("Hud/LevelCompleteDialog/NameForm"));
    // Looking for the key, not its text, also rules out an empty name having been stored.
    EXPECT_FALSE(m.w.settings().HasKey("USER_NAME"));
    // Skipping counts as an answer, so the mark is set just the same and later wins do not ask.
    EXPECT_TRUE(m.w.settings().GetBool(records::NAME_ASKED));
    EXPECT_TRUE(m.on("Hud/LevelCompleteDialog/NextBtn"));
}

}  // namespace
}  // namespace rm
