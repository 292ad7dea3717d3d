// What each key does on each screen of the shipped game, through the
// window's own input: a key acts on a button only where a touch at its
// centre would (on screen, drawn, in front), every dialog answers Enter and
// Esc, the arrows walk a dialog's buttons, and nothing but the quit panel's
// QUIT (or Ctrl+Q, or closing the window) ends the game.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/state/game_manager.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_space.h"
#include "platform/hud/reach.h"
#include "platform/render/sdl_input.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

constexpr const char* kScenes = "assets/scenes";
// Both the input and the HUD-to-pixel conversions below use this size. If they differed, clicks
// would land beside their targets.
constexpr glm::ivec2 kWindow{1280, 720};

// The shipped game in a headless world, driven by window events.
struct Game {
    TestWorld w;
    // Declared after the world whose engine it is built on, so it is destroyed before that world.
    std::unique_ptr<SdlInput> input;

    Game() {
        w.useScenes(kScenes);
        input = std::make_unique<SdlInput>(w.engine());
        input->SetWindowSize(kWindow);
    }
    GameManager& g() { return w.game(); }
    // The path may be a bare name ("PauseBtn") or lead down from a parent ("Hud/PauseBtn"); the
    // screens below use both forms.
    SceneObject& obj(std::string_view path) {
        SceneObject* o = w.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    std::string scene() { return w.engine().scene() ? w.engine().scene()->name() : ""; }

    // The setting has to be written before the scene loads. Left unset, the menu comes up as on a
    // first launch, with the privacy panel open.
    void menu(bool firstLaunch) {
        if (!firstLaunch) w.settings().SetInt("FIRSTTIMEOPENING", 0);
        w.load(std::string(kScenes) + "/MainMenu.json", 0);
        w.frame();
    }
    // The manager's fields are set before the load, so the level starts with them already in
    // place.
    void level(int n) {
        g().i_CurrentLevel = n;
        g().i_GameMode = 1;
        g().bus_Number = 3;
        w.load(std::string(kScenes) + "/GamePlay.json", 2);
        w.frame();
    }
    // Works the Button component directly and bypasses the window input, so it gets to a screen
    // without relying on the keys and touches under test. A failed ASSERT here leaves only this
    // function; callers find out through HasFatalFailure.
    void tap(std::string_view path) {
        Button* b = obj(path).GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Press();
        w.frame();
        b->Release();
        w.frame();
    }
    // Down for a frame, then up, as a quick press in the window.
    void key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        input->Handle(e);
        w.frame();
        // The same event is sent again with a new type, so the scancode still holds. The frame in
        // between lets the game see the key down before it comes up.
        e.type = SDL_KEYUP;
        input->Handle(e);
        w.frame();
    }
    // A pad button pressed and let go, as the window gets it.
    void pad(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(button);
        input->Handle(e);
        w.frame();
        e.type = SDL_CONTROLLERBUTTONUP;
        input->Handle(e);
        w.frame();
    }
    // The mouse pressed at one HUD point, dragged to another and let go there.
    void drag(Vec2 from, Vec2 to) {
        // Turns a HUD point into window pixels; the casts below then cut it to whole pixels, so a
        // drag can be off by up to a pixel.
        const auto pixel = [](Vec2 hud) { return HudToScreen(hud, Vec2(kWindow)); };
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(pixel(from).x);
        e.button.y = static_cast<int>(pixel(from).y);
        input->Handle(e);
        w.frame();
        // SDL_Event is a union, so the button fields share memory with the motion fields. Clearing
        // it keeps the old click from showing through in the motion event.
        e = SDL_Event{};
        e.type = SDL_MOUSEMOTION;
        // Marks the left button as still held, which is what makes this motion a drag and not a
        // hover.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<int>(pixel(to).x);
        e.motion.y = static_cast<int>(pixel(to).y);
        input->Handle(e);
        w.frame();
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(pixel(to).x);
        e.button.y = static_cast<int>(pixel(to).y);
        input->Handle(e);
        w.frame();
    }
    // A mouse click where the object is drawn.
    void click(std::string_view path) {
        std::vector<Camera*> cameras;
        CollectCameras(w.scene(), cameras);
        ASSERT_FALSE(cameras.empty());
        // The object's world position goes through the last camera collected to give a HUD point,
        // and from there to a pixel. The press is sent whether or not the object can be reached,
        // which is what the rows that expect nothing rely on.
        const Vec2 hud = HudPointOf(*cameras.back(), obj(path).transform().position());
        const Vec2 px = HudToScreen(hud, Vec2(kWindow));
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(px.x);
        e.button.y = static_cast<int>(px.y);
        input->Handle(e);
        w.frame();
        // Button and position carry over from the press, since both events use the same fields of
        // the union.
        e.type = SDL_MOUSEBUTTONUP;
        input->Handle(e);
        w.frame();
    }
};

// The screens, each reached as a player reaches it.
struct Screen {
    const char* name;
    // Brings a fresh Game to the screen. These functions build on one another, so a change to
    // MainMenu also changes the options, reset and quit screens.
    std::function<void(Game&)> reach;
};

void MainMenu(Game& m) {
    m.menu(false);
    m.w.seconds(5);   // the intro is in and Play is armed
}
void MenuOptions(Game& m) {
    MainMenu(m);
    m.tap("Canvas/Corner/Exit/Options");
    // Stops here if the panel did not open, since keys sent to the wrong screen would give
    // misleading failures. The ASSERT returns from this function alone, and the tests check for it
    // afterwards.
    ASSERT_TRUE(m.obj("Canvas/Options/Panel").activeInHierarchy());
}
void ResetQuestion(Game& m) {
    MenuOptions(m);
    m.tap("Canvas/Options/Panel/Frame/Reset");
    ASSERT_TRUE(m.obj("Canvas/Options/Panel/Confirm").activeInHierarchy());
}
void QuitPanel(Game& m) {
    MainMenu(m);
    m.tap("Canvas/Corner/Exit");
    // Gives the panel time to slide in; the first row of the table waits as long before it checks
    // the panel's resting place.
    m.w.seconds(4);
}
void PrivacyPanel(Game& m) {
    // The only screen that starts as a first launch, as the panel is not shown otherwise.
    m.menu(true);
    m.w.frame(30);
}
void LevelSelection(Game& m) {
    m.w.load(std::string(kScenes) + "/LevelSelection.json", 1);
    m.w.seconds(1);
}
// No wait after the tap: the rows need their input to arrive while the overlay is still up and
// before the level replaces the scene.
void LoadingOverlay(Game& m) {
    LevelSelection(m);
    m.tap("Canvas/Play");
    ASSERT_TRUE(m.obj("Canvas/Loading").activeInHierarchy());
}
void Brief(Game& m) { m.level(1); }
void MidRide(Game& m) {
    m.level(1);
    m.tap("Hud/Brief/StoryBg/OkBtn");
    m.w.seconds(6);   // GO! has slid off and the opening shot is over
}
void Paused(Game& m) {
    MidRide(m);
    m.tap("PauseBtn");
    m.w.frame(3);
    ASSERT_TRUE(m.g().pause);
}
void PausedOptions(Game& m) {
    Paused(m);
    m.tap("Hud/PauseDialog/OptionsBtn");
    ASSERT_TRUE(m.obj("Hud/Options/Panel").activeInHierarchy());
}
void LiftCutScene(Game& m) {
    MidRide(m);
    SceneObject& zone = m.obj("wining");
    // Raises the trigger contact by hand between the player and the zone, so the cut-scene starts
    // without a ride to the end of the level.
    RaiseContact(m.obj("Player"), ContactEvent::TriggerEnter, Contact{&zone, &zone});
    m.w.seconds(1);
}
// Starts the level, closes the brief, then calls the named operation on the GamePlay object, so a
// result dialog comes up without playing to that result.
void ResultOf(Game& m, int level, const char* op) {
    m.level(level);
    m.tap("Hud/Brief/StoryBg/OkBtn");
    m.w.seconds(2);
    m.w.call("GamePlay", op);
    m.w.seconds(1.5f);   // slid in
}
// A later win: the player gave a name before, so no name form covers the dialog.
void LevelComplete(Game& m) {
    m.w.settings().SetString("USER_NAME", "Ann");
    ResultOf(m, 1, "ShowLevelCompleteDialog");
}
// The first win of all asks for the name over the dialog.
void NameForm(Game& m) { ResultOf(m, 1, "ShowLevelCompleteDialog"); }
// The same call as an ordinary win, but on level 12 the rows expect GameCompleteDialog, where
// Enter and Esc both lead to the menu button.
void GameComplete(Game& m) { ResultOf(m, 12, "ShowLevelCompleteDialog"); }
void TimeOver(Game& m) { ResultOf(m, 1, "ShowTimeOver"); }
void GameOver(Game& m) { ResultOf(m, 1, "ShowGameOverDialog"); }
void Beaten(Game& m) { ResultOf(m, 11, "ShowBeatenDialog"); }

// What a row's input should lead to. Nothing means no button pressed and the pause state
// unchanged; each of the others also needs exactly the one button named in the row. Quits is the
// only one that may leave a quit request behind.
enum class Then { Quits, Pauses, Resumes, Nothing, Presses };

struct Row {
    Screen screen;
    // Sent in order, each pressed and released before the next. "pad NAME" is accepted too, with
    // SDL's name for a controller button, as in "pad dpup".
    std::vector<std::string> input;   // key names, or "click PATH"
    Then then;
    const char* pressed = "";         // the one button the input pressed (Presses)
    // What else must hold afterwards, a few frames on.
    std::function<void(Game&)> after = nullptr;
};

// A misspelt key name must fail here. Sent as an unknown key it would press nothing, and a row
// that expects Nothing would pass for the wrong reason.
SDL_Scancode Code(const std::string& key) {
    const SDL_Scancode c = SDL_GetScancodeFromName(key.c_str());
    EXPECT_NE(c, SDL_SCANCODE_UNKNOWN) << key;
    return c;
}

// Every button the key presses since trace event `from`, by path.
std::set<std::string> PressedSince(Game& m, std::size_t from) {
    std::set<std::string> out;
    const auto& events = m.w.trace().events();
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].value("event", "") == "key")
            for (const auto& b : events[i]["buttons"]) out.insert(b.get<std::string>());
    return out;
}

// The names serve only to label failures; the functions do the work.
const Screen kMainMenu{"main menu", MainMenu}, kQuitPanel{"quit panel", QuitPanel},
    kPrivacy{"privacy panel", PrivacyPanel}, kSelection{"level selection", LevelSelection},
    kLoading{"loading overlay", LoadingOverlay}, kBrief{"level brief", Brief}, kRide{"mid-ride", MidRide},
    kPaused{"paused", Paused}, kLift{"lift cut-scene", LiftCutScene}, kComplete{"level complete", LevelComplete},
    kNameForm{"name form", NameForm},
    kGameComplete{"game complete", GameComplete}, kTimeOver{"time over", TimeOver}, kGameOver{"game over", GameOver},
    kBeaten{"beaten to the pier", Beaten},
    kMenuOptions{"options from the menu", MenuOptions}, kResetQuestion{"reset question", ResetQuestion},
    kPausedOptions{"options over the pause dialog", PausedOptions};

// Wraps a check on the player's options as a row's after function. The check is captured by value
// because it runs long after this call has returned.
auto OptionsAre(std::function<void(const PlayerOptions&)> check) {
    return [check](Game& m) { check(m.w.engine().options()); };
}

// Lets a second pass before looking, since a scene change is not finished in the few frames that
// follow the key.
auto SceneIs(const char* name) {
    return [name](Game& m) {
        m.w.seconds(1);
        EXPECT_EQ(m.scene(), name);
    };
}

TEST(KeysAndDialogs, WhatEachKeyDoesOnEachScreen) {
    // Rows that differ by one key pin down the focus order. On the pause dialog, Return alone
    // resumes, Right goes to OPTIONS, Right twice to the menu button and Left to REPLAY. On the
    // options panel one Left on the camera row gives 0.9 and two give 0.8, so a step is 0.1.
    const Row rows[] = {
        {kMainMenu, {"Escape"}, Then::Presses, "Canvas/Corner/Exit",
         [](Game& m) {
             m.w.seconds(4);
             EXPECT_NEAR(m.obj("Quitpanel").transform().localPosition().y, -0.465f, 0.01f) << "the quit panel is in";
         }},
        {kMainMenu, {"Return"}, Then::Presses, "Canvas/Buttons/BtnPlay", SceneIs("LevelSelection")},
        {kMainMenu, {"Q"}, Then::Nothing},
        {kMainMenu, {"O"}, Then::Presses, "Canvas/Corner/Exit/Options",
         [](Game& m) { EXPECT_TRUE(m.obj("Canvas/Options/Panel").activeInHierarchy()); }},

        // DONE has the focus; Up climbs the rows from the foot, Left and
        // Right set the value of the row in focus, Esc closes.
        {kMenuOptions, {"Escape"}, Then::Presses, "Canvas/Options/Panel/Frame/Done",
         [](Game& m) { EXPECT_FALSE(m.obj("Canvas/Options/Panel").activeInHierarchy()); }},
        {kMenuOptions, {"Return"}, Then::Presses, "Canvas/Options/Panel/Frame/Done"},
        {kMenuOptions, {"Up", "Right"}, Then::Nothing, "",
         OptionsAre([](const PlayerOptions& o) { EXPECT_TRUE(o.ghost); })},
        {kMenuOptions, {"Up", "Up", "Left"}, Then::Nothing, "",
         OptionsAre([](const PlayerOptions& o) { EXPECT_FLOAT_EQ(o.cameraDistance, 0.9f); })},
        {kMenuOptions, {"Up", "Up", "Up", "Up", "Right"}, Then::Nothing, "",
         OptionsAre([](const PlayerOptions& o) { EXPECT_TRUE(o.steerOnRight); })},
        {kMenuOptions, {"Up", "Up", "Up", "Up", "Up", "Return"}, Then::Presses, "Canvas/Options/Panel/Frame/quality/Choice",
         OptionsAre([](const PlayerOptions& o) { EXPECT_EQ(o.quality, QualityChoice::Low); })},
        // At the top Up goes no further; the arrows step the volume and stop at its end.
        {kMenuOptions, {"Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Left", "Left", "Right", "Right", "Right"},
         Then::Nothing, "",
         OptionsAre([](const PlayerOptions& o) {
             EXPECT_FLOAT_EQ(o.masterVolume, 1.0f);
             // The music volume is checked as well, so that arrows reaching the wrong volume row
             // would show.
             EXPECT_FLOAT_EQ(o.musicVolume, 0.8f);
         })},
        {kMenuOptions, {"Left", "Return"}, Then::Presses, "Canvas/Options/Panel/Frame/Reset",
         [](Game& m) { EXPECT_TRUE(m.obj("Canvas/Options/Panel/Confirm").activeInHierarchy()); }},
        // A pad walks the panel as the arrows do: Y opens it, B closes it.
        {kMainMenu, {"pad y"}, Then::Presses, "Canvas/Corner/Exit/Options"},
        // C (a pad's left shoulder) paints the vehicle on show in the next colour, one press a colour.
        {kMainMenu, {"C"}, Then::Presses, "Canvas/Arrows/Paint/C1",
         [](Game& m) { EXPECT_EQ(m.w.settings().GetInt("CarColor1", -1), 1); }},
        {kMainMenu, {"pad leftshoulder"}, Then::Presses, "Canvas/Arrows/Paint/C1"},
        {kMenuOptions, {"pad dpup", "pad dpup", "pad dpleft", "pad dpleft"}, Then::Nothing, "",
         OptionsAre([](const PlayerOptions& o) { EXPECT_FLOAT_EQ(o.cameraDistance, 0.8f); })},
        {kMenuOptions, {"pad b"}, Then::Presses, "Canvas/Options/Panel/Frame/Done"},
        {kMenuOptions, {"click Canvas/Buttons/BtnPlay"}, Then::Nothing, "",
         [](Game& m) { EXPECT_EQ(m.scene(), "MainMenu") << "the menu under the panel takes no touch"; }},
        {kResetQuestion, {"Return"}, Then::Presses, "Canvas/Options/Panel/Confirm/No",
         [](Game& m) { EXPECT_TRUE(m.obj("Canvas/Options/Panel").activeInHierarchy()); }},
        {kResetQuestion, {"Escape"}, Then::Presses, "Canvas/Options/Panel/Confirm/No"},
        {kResetQuestion, {"Up", "Return"}, Then::Presses, "Canvas/Options/Panel/Confirm/No"},
        {kResetQuestion, {"Left", "Return"}, Then::Presses, "Canvas/Options/Panel/Confirm/Yes",
         [](Game& m) {
             // Locked again shows that YES really wiped the progress and did not merely close the
             // question.
             EXPECT_TRUE(m.w.settings().GetBool("LEVEL_2_LOCKED"));
             EXPECT_FALSE(m.obj("Canvas/Options/Panel/Confirm").activeInHierarchy());
         }},

        {kQuitPanel, {"Return"}, Then::Presses, "Canvas/Quitpanel/No"},
        {kQuitPanel, {"Escape"}, Then::Presses, "Canvas/Quitpanel/No"},
        {kQuitPanel, {"Q"}, Then::Quits, "Canvas/Quitpanel/Yes"},
        {kQuitPanel, {"Left", "Return"}, Then::Quits, "Canvas/Quitpanel/Yes"},
        {kQuitPanel, {"Left", "Right", "Return"}, Then::Presses, "Canvas/Quitpanel/No"},

        {kPrivacy, {"Escape"}, Then::Nothing, "",
         [](Game& m) { EXPECT_TRUE(m.obj("PolicyPanel").activeSelf()) << "the panel waits for an answer"; }},
        {kPrivacy, {"Return"}, Then::Presses, "Canvas/PolicyPanel/Accept",
         [](Game& m) { EXPECT_FALSE(m.obj("PolicyPanel").activeSelf()); }},

        {kSelection, {"Return"}, Then::Presses, "Canvas/Play", SceneIs("GamePlay")},
        {kSelection, {"Escape"}, Then::Presses, "Canvas/MenuBtn", SceneIs("MainMenu")},
        {kSelection, {"Right"}, Then::Presses, "Canvas/Next"},

        // Under the loading screen nothing takes a key or a touch, and the level loads.
        {kLoading, {"Escape"}, Then::Nothing, "", SceneIs("GamePlay")},
        {kLoading, {"Return"}, Then::Nothing, "", SceneIs("GamePlay")},
        {kLoading, {"Right"}, Then::Nothing, "", SceneIs("GamePlay")},
        {kLoading, {"click Canvas/MenuBtn"}, Then::Nothing, "", SceneIs("GamePlay")},

        {kBrief, {"Return"}, Then::Presses, "Hud/Brief/StoryBg/OkBtn"},

        {kRide, {"Escape"}, Then::Pauses, "Hud/PauseBtn"},
        {kRide, {"Return"}, Then::Nothing},
        {kRide, {"Q"}, Then::Nothing},

        {kPaused, {"Escape"}, Then::Resumes, "Hud/PauseDialog/ResumeBtn"},
        {kPaused, {"Return"}, Then::Resumes, "Hud/PauseDialog/ResumeBtn"},
        {kPaused, {"Right", "Return"}, Then::Presses, "Hud/PauseDialog/OptionsBtn",
         [](Game& m) {
             EXPECT_TRUE(m.obj("Hud/Options/Panel").activeInHierarchy());
             EXPECT_TRUE(m.g().pause) << "the run stays paused under the options";
         }},
        {kPaused, {"Down", "Return"}, Then::Presses, "Hud/PauseDialog/OptionsBtn"},
        {kPaused, {"Right", "Right", "Return"}, Then::Presses, "Hud/PauseDialog/MenuBtn"},
        {kPaused, {"O"}, Then::Presses, "Hud/PauseDialog/OptionsBtn"},
        {kPaused, {"Left", "Return"}, Then::Presses, "Hud/PauseDialog/ReplayBtn"},
        {kPaused, {"click PauseBtn"}, Then::Nothing, "", [](Game& m) { EXPECT_TRUE(m.g().pause); }},

        {kPausedOptions, {"Escape"}, Then::Presses, "Hud/Options/Panel/Frame/Done",
         [](Game& m) {
             EXPECT_FALSE(m.obj("Hud/Options/Panel").activeInHierarchy());
             EXPECT_TRUE(m.g().pause);
             // Closing the options must go back to the pause dialog and not to the ride, so time
             // still stands still.
             EXPECT_FLOAT_EQ(m.w.engine().timeScale(), 0.0f);
         }},
        {kPausedOptions, {"Up", "Up", "Up", "Up", "Right"}, Then::Nothing, "",
         OptionsAre([](const PlayerOptions& o) { EXPECT_TRUE(o.steerOnRight); })},

        {kLift, {"Escape"}, Then::Nothing},
        {kLift, {"Return"}, Then::Nothing},

        {kComplete, {"Return"}, Then::Presses, "Hud/LevelCompleteDialog/NextBtn"},
        {kComplete, {"Escape"}, Then::Presses, "Hud/LevelCompleteDialog/MenuBtn"},
        {kComplete, {"Left", "Return"}, Then::Presses, "Hud/LevelCompleteDialog/ReplayBtn"},
        {kNameForm, {"Return"}, Then::Presses, "Hud/LevelCompleteDialog/NameForm/OkBtn",
         [](Game& m) { EXPECT_TRUE(m.obj("Hud/LevelCompleteDialog/NameForm").activeSelf()) << "an empty name is asked for"; }},
        {kNameForm, {"Escape"}, Then::Presses, "Hud/LevelCompleteDialog/NameForm/SkipBtn",
         [](Game& m) {
             // One more frame, as the dialog's buttons return only after the form has closed.
             m.w.frame();
             EXPECT_FALSE(m.obj("Hud/LevelCompleteDialog/NameForm").activeSelf());
             EXPECT_TRUE(m.obj("Hud/LevelCompleteDialog/NextBtn").activeSelf()) << "the dialog's buttons come back";
         }},
        {kGameComplete, {"Return"}, Then::Presses, "Hud/GameCompleteDialog/MenuBtn"},
        {kGameComplete, {"Escape"}, Then::Presses, "Hud/GameCompleteDialog/MenuBtn"},
        {kTimeOver, {"Return"}, Then::Presses, "Hud/TimeOverDialog/ReplayBtn"},
        {kTimeOver, {"Escape"}, Then::Presses, "Hud/TimeOverDialog/MenuBtn"},
        {kGameOver, {"Return"}, Then::Presses, "Hud/GameOverDialog/ReplayBtn"},
        {kGameOver, {"Escape"}, Then::Presses, "Hud/GameOverDialog/MenuBtn"},
        {kBeaten, {"Return"}, Then::Presses, "Hud/BeatenDialog/ReplayBtn"},
        {kBeaten, {"Escape"}, Then::Presses, "Hud/BeatenDialog/MenuBtn"},
    };
    for (const Row& row : rows) {
        // Builds a label such as "quit panel: Left Return", which is printed with any failure in
        // this row.
        std::string what = std::string(row.screen.name) + ":";
        for (const std::string& in : row.input) what += " " + in;
        SCOPED_TRACE(what);
        // A new game for each row, so no setting, option or pause carries over from one row to the
        // next.
        Game m;
        row.screen.reach(m);
        // The screen was not reached, so the row's input would mean nothing. This ends the whole
        // test, and the rows after it do not run.
        if (::testing::Test::HasFatalFailure()) return;
        const bool pausedBefore = m.g().pause;
        const float clockBefore = m.g().f_Seconds;
        // Noted only once the screen is up, so presses made on the way there are not counted
        // against the row.
        const std::size_t from = m.w.trace().events().size();
        for (const std::string& in : row.input) {
            // rfind with position 0 matches at the start only. The cut-off is the length of the
            // prefix: 6 for "click " and 4 for "pad ", so "pad dpup" leaves "dpup".
            if (in.rfind("click ", 0) == 0) m.click(in.substr(6));
            else if (in.rfind("pad ", 0) == 0) m.pad(SDL_GameControllerGetButtonFromString(in.substr(4).c_str()));
            else m.key(Code(in));
        }
        // A few frames more, so that what the last input set going has taken effect before it is
        // judged.
        m.w.frame(3);
        const std::set<std::string> pressed = PressedSince(m, from);
        const bool quit = m.w.engine().quitRequested();
        // Checked for every row, so a key that ends the game from any other screen fails here.
        EXPECT_EQ(quit, row.then == Then::Quits);
        if (row.then == Then::Nothing) {
            // Reading the first element is fine although the set should be empty: the message is
            // built only when the check fails, and then there is one.
            EXPECT_TRUE(pressed.empty()) << "pressed " << *pressed.begin();
            EXPECT_EQ(m.g().pause, pausedBefore);
            // The clock counts down, so it may run on (mid-ride) or stand still (paused). A higher
            // value would mean the level had been started afresh.
            EXPECT_LE(m.g().f_Seconds, clockBefore) << "the clock never goes back up";
        } else {
            // The whole set is compared, so a second button fails too. For "Left", "Return" this
            // also proves that moving the focus presses nothing by itself.
            EXPECT_EQ(pressed, std::set<std::string>{row.pressed});
        }
        if (row.then == Then::Pauses) {
            EXPECT_TRUE(m.g().pause);
        }
        if (row.then == Then::Resumes) {
            // Guards the check below: on a run that was not paused to begin with, finding it
            // unpaused would prove nothing.
            EXPECT_TRUE(pausedBefore);
            EXPECT_FALSE(m.g().pause);
        }
        // Comes last because it may run more frames or wait for another scene, which would change
        // the state judged above.
        if (row.after) row.after(m);
    }
}

TEST(KeysAndDialogs, TheMouseDragsAnOptionsSliderAlongItsTrack) {
    Game m;
    MenuOptions(m);
    if (::testing::Test::HasFatalFailure()) return;
    const Transform& track = m.obj("Canvas/Options/Panel/Frame/effects/Slider").transform();
    // Maps a fraction of the track to a HUD point. The track is 4.6 units long and centred on its
    // own origin, so 0.5 gives x = 0, 0.2 gives -1.38 and 1.4 gives 4.14, well past the right end
    // at 2.3. The slider's own transform then places the point.
    const auto along = [&](float f) { return Vec2(track.localToWorld() * Vec4((f - 0.5f) * 4.6f, 0, 0, 1)); };
    m.drag(along(0.5f), along(0.2f));
    EXPECT_NEAR(m.w.engine().options().effectsVolume, 0.2f, 0.011f) << "one pixel is about a hundredth";
    // The value must be stored as well as in use. The default of -1 lies outside the range, so a
    // key that was not written fails the check.
    EXPECT_NEAR(m.w.settings().GetFloat(OptionKeys::kEffectsVolume, -1), m.w.engine().options().effectsVolume, 1e-6f);
    // Dragged past the end and off the track, over another row: the far end,
    // and the row it was let go over is not changed.
    m.drag(along(0.5f), along(1.4f) + Vec2(0, -0.7f));
    EXPECT_FLOAT_EQ(m.w.engine().options().effectsVolume, 1.0f);
    // Auto is what a fresh game starts with, so any touch passed on to the quality row would show
    // as a different choice.
    EXPECT_EQ(m.w.engine().options().quality, QualityChoice::Auto);
    EXPECT_TRUE(m.obj("Canvas/Options/Panel").activeInHierarchy());
}

}  // namespace
}  // namespace rm::test
