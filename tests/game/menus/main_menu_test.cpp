// The main menu: first and later launches, the Play gate around the intro and
// the quit panel, the vehicle carousel and buttons, the web pages, the banner.
#include <gtest/gtest.h>

#include "game/menus/main_menu.h"
#include "game/menus/menu_companions.h"
#include "tests/game/menus/menu_fixture.h"

namespace rm {
namespace {

using test::MenuWorld;

// Runs the main menu scene in a headless world, calls menu operations or taps buttons, then checks
// what moved, which scene is loaded and what was traced. Tests of the menu itself build a
// MainMenuWorld, which settles the policy setting, loads the scene and runs one frame so the menu
// has started. The intro and its delays follow game time, so tests step the clock before looking,
// and run a further frame before reading the name of a newly requested scene. The groups listed
// here go off and come back together with the policy panel. The companion tests put single
// behaviours on hand-made objects instead.
constexpr const char* kGroups[] = {"Canvas/Buttons", "Canvas/Corner", "Canvas/Vehicles", "Canvas/Arrows"};

struct MainMenuWorld : MenuWorld {
    // A first launch unless the policy was answered on an earlier one.
    explicit MainMenuWorld(bool firstLaunch = false) {
        // Has to be stored before the scene opens, because the menu consults it on starting;
        // leaving the key missing is what makes a first launch.
        if (!firstLaunch) w.settings().SetInt("FIRSTTIMEOPENING", 0);
        open("MainMenu", 0);
        w.frame();
    }
    MainMenu& menu() { return behaviour<MainMenu>("Menu"); }
    float stripX() { return obj("Experiment").transform().position().x; }
};

TEST(MainMenu, FirstLaunchHoldsEverythingUnderThePolicyPanel) {
    MainMenuWorld m(true);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(m.w.settings().GetInt("FIRSTTIMEOPENING", -1), 0);  // written before any answer
    EXPECT_TRUE(m.on("Canvas/PolicyPanel"));
    EXPECT_EQ(m.timeScale(), 0);
    for (const char* group : kGroups) EXPECT_FALSE(m.on(group)) << group;
    EXPECT_EQ(m.w.trace().count("ad", "initialize"), 1);

    // Ten seconds at time scale 0 is far more than the 3.6 the intro needs, so whatever waits on
    // game time must still be pending: Play unarmed, its button off to the side, no banner.
    m.w.seconds(10);
    EXPECT_FALSE(m.menu().check);
    EXPECT_NEAR(m.local("BtnPlay").x, -16, 1e-3);  // at most the frame it started in
    EXPECT_EQ(m.w.trace().count("ad", "show_banner"), 0);

    m.tap("Canvas/PolicyPanel/Accept");
    EXPECT_FALSE(m.on("Canvas/PolicyPanel"));
    EXPECT_EQ(m.timeScale(), 1);
    for (const char* group : kGroups) EXPECT_TRUE(m.on(group)) << group;
    m.w.seconds(1.1f);
    EXPECT_EQ(m.w.trace().count("ad", "show_banner"), 1);
    // Together with the 1.1 s above this makes 3.6 s of running time since the answer, enough for
    // the buttons to land and Play to be armed.
    m.w.seconds(2.5f);
    EXPECT_TRUE(m.menu().check);
    EXPECT_FLOAT_EQ(m.local("BtnPlay").x, 0.5f);
    EXPECT_FLOAT_EQ(m.local("Exit").x, -12);
}

TEST(MainMenu, LaterLaunchShowsNoPanelAndKeepsTimeRunning) {
    MainMenuWorld m;
    EXPECT_FALSE(m.on("Canvas/PolicyPanel"));
    EXPECT_EQ(m.timeScale(), 1);
    for (const char* group : kGroups) EXPECT_TRUE(m.on(group)) << group;
    EXPECT_FALSE(m.w.engine().audioPaused());
    EXPECT_EQ(m.w.engine().screen().targetFrameRate, 30);
    EXPECT_EQ(m.w.engine().screen().vSyncCount, 0);
    EXPECT_TRUE(m.w.engine().screen().landscapeLeft);
    EXPECT_EQ(m.w.game().current_Color, 1);
}

TEST(MainMenu, AskedAgainThePolicyPanelLeavesTimeRunning) {
    MainMenuWorld m;
    // Only the panel of a first launch freezes time; one opened through policy() hides the same
    // groups but leaves the scale at 1.
    m.menu().policy();
    EXPECT_TRUE(m.on("Canvas/PolicyPanel"));
    for (const char* group : kGroups) EXPECT_FALSE(m.on(group)) << group;
    EXPECT_EQ(m.timeScale(), 1);
}

TEST(MainMenu, ReadingThePolicyOpensItAndDismissesThePanel) {
    MainMenuWorld m(true);
    m.tap("Canvas/PolicyPanel/ReadPolicy");
    EXPECT_EQ(m.w.trace().count("browser", "https://ridemissions.example/privacy"), 1);
    EXPECT_FALSE(m.on("Canvas/PolicyPanel"));
    EXPECT_EQ(m.timeScale(), 1);
    for (const char* group : kGroups) EXPECT_TRUE(m.on(group)) << group;
}

TEST(MainMenu, RateAndDeveloperButtonsOpenTheirPages) {
    MainMenuWorld m;
    m.tap("BtnRate");
    m.tap("BtnMore");
    EXPECT_EQ(m.w.trace().count("browser", "play.google.com"), 1);
    EXPECT_EQ(m.w.trace().count("browser", "ridemissions.example/studio"), 1);
}

TEST(MainMenu, PlayWaitsForTheIntro) {
    MainMenuWorld m;
    m.w.seconds(1);
    m.tap("BtnPlay");
    m.w.frame();
    EXPECT_EQ(m.sceneName(), "MainMenu");
    // With the second already spent, this passes 3.6 s, after which the same tap is accepted.
    m.w.seconds(2.6f);
    m.tap("BtnPlay");
    m.w.frame();
    EXPECT_EQ(m.sceneName(), "LevelSelection");
    // No vehicle was tapped, so Play itself must have stored the 1.
    EXPECT_EQ(m.w.game().bus_Number, 1);  // the vehicle on show, as if chosen
}

TEST(MainMenu, QuitPanelDisarmsPlayUntilTheIntroHasPlayedAgain) {
    MainMenuWorld m;
    // Opened before the first arming is due: that arming must not open Play
    // under the panel.
    m.w.seconds(1);
    m.menu().Exit();
    // Brings the total to about 4.1 s since opening, past the moment when the first arming was
    // due, so a false check here means that Exit() cancelled it.
    m.w.seconds(3.1f);
    EXPECT_FALSE(m.menu().check);
    EXPECT_FLOAT_EQ(m.local("Canvas/Quitpanel").y, -0.465f);
    EXPECT_FLOAT_EQ(m.obj("Title").transform().localScale().x, 0);
    // Called directly, so it is the gate inside the handler that refuses, not a button out of
    // reach.
    m.menu().PlayBtnUp();
    m.w.frame();
    EXPECT_EQ(m.sceneName(), "MainMenu");

    m.menu().quit_No();
    // The two waits bracket the new arming: still off at 3.4 s after quit_No(), on at 3.6 s. The
    // panel is back at its parking height of 10 well before that.
    m.w.seconds(3.4f);
    EXPECT_FALSE(m.menu().check);
    EXPECT_FLOAT_EQ(m.local("Canvas/Quitpanel").y, 10);
    EXPECT_FLOAT_EQ(m.obj("Title").transform().localScale().x, 1);
    m.w.seconds(0.2f);
    EXPECT_TRUE(m.menu().check);
}

TEST(MainMenu, QuitYesEndsTheGame) {
    MainMenuWorld m;
    m.menu().Exit();
    m.tap("Canvas/Quitpanel/Yes");
    EXPECT_TRUE(m.w.engine().quitRequested());
    EXPECT_EQ(m.traced("quit"), 1);
}

TEST(MainMenu, CarouselClampsAtBothEnds) {
    MainMenuWorld m;
    const float start = m.stripX();
    // Already at vehicle 1, so the press must not even start a slide, which is why the tween trace
    // is checked as well as the number.
    m.menu().leftArrow();
    EXPECT_EQ(m.menu().truck_num, 1);
    EXPECT_EQ(m.traced("tween", "Experiment"), 0);
    // One step is -14, so vehicle 4 stands at 3 * -14 = -42; the last two presses change nothing
    // and leave the count at three slides.
    const float expected[] = {-14, -28, -42, -42, -42};
    for (float x : expected) {
        m.menu().rightArrow();
        m.w.seconds(0.5f);
        EXPECT_FLOAT_EQ(m.stripX(), start + x);
    }
    EXPECT_EQ(m.menu().truck_num, 4);
    EXPECT_EQ(m.traced("tween", "Experiment"), 3);
    m.menu().leftArrow();
    m.w.seconds(0.5f);
    EXPECT_FLOAT_EQ(m.stripX(), start - 28);
}

TEST(MainMenu, QuickCarouselTapsStillStopOnAVehicle) {
    MainMenuWorld m;
    const float start = m.stripX();
    // Each tap lands while the elastic slide of the one before overshoots.
    for (int tap = 0; tap < 3; ++tap) {
        m.menu().rightArrow();
        m.w.seconds(0.1f);
    }
    // Three quick presses reach vehicle 4 and this one returns to 3, at 2 * -14 = -28. A slide
    // aimed from the strip's position in mid-overshoot would end off that grid.
    m.menu().leftArrow();
    m.w.seconds(0.5f);
    EXPECT_EQ(m.menu().truck_num, 3);
    EXPECT_FLOAT_EQ(m.stripX(), start - 28);
}

TEST(MainMenu, VehicleButtonsChooseAndLeaveAtOnce) {
    for (int bus = 1; bus <= 4; ++bus) {
        SCOPED_TRACE(bus);
        // A fresh world for each vehicle, because the tap leaves the menu scene.
        MainMenuWorld m;
        m.tap("Canvas/Vehicles/Car" + std::to_string(bus));
        EXPECT_EQ(m.w.game().bus_Number, bus);
        m.w.frame();
        EXPECT_EQ(m.sceneName(), "LevelSelection");
    }
}

TEST(MainMenu, VehicleButtonsAreOutOfReachUnderThePolicyPanel) {
    MainMenuWorld m(true);
    // tap() presses the Button component without any hit test, so the refusal comes from the
    // button being inside a hidden group.
    m.tap("Canvas/Vehicles/Car2");
    m.w.frame();
    EXPECT_EQ(m.w.game().bus_Number, 0);
    EXPECT_EQ(m.sceneName(), "MainMenu");
}

TEST(MainMenu, AVehicleChosenWhileFrozenStillReachesTheLevel) {
    MainMenuWorld m(true);
    // Called by name, past the hidden button: time runs again before leaving.
    m.menu().car3();
    EXPECT_EQ(m.timeScale(), 1);
    // One frame for the scene change and one for the new scene's behaviours to start, so that the
    // Ride button is ready for the tap.
    m.w.frame(2);
    ASSERT_EQ(m.sceneName(), "LevelSelection");
    m.tap("Canvas/Panels/Level1/Ride");
    m.w.seconds(0.5f);
    EXPECT_EQ(m.sceneName(), "GamePlay");
}

TEST(MainMenu, BackButtonSlidesTheMenuButtonsOffInWorldSpace) {
    MainMenuWorld m;
    // Lets the intro finish first, so its own slides are not still moving the buttons.
    m.w.seconds(4);
    m.menu().backBUtton();
    m.w.seconds(1.1f);
    for (const char* b : {"BtnPlay", "BtnPolicy", "BtnRate"})
        EXPECT_FLOAT_EQ(m.obj(b).transform().position().x, -10) << b;
}

TEST(MainMenuCompanions, LoadLevelShowsLoadingAndLoadsTheNamedScene) {
    MenuWorld m;
    m.open("MainMenu", 0);
    SceneObject& loading = m.w.make("Loading");
    loading.SetActive(false);
    auto* loader = m.w.make("Loader").AddComponent<MainMenu1>();
    loader->Loading = ObjectRef(&loading);
    // Frozen on purpose, so the check below shows that LoadLevel() sets time running again.
    m.w.engine().SetTimeScale(0);
    loader->LoadLevel("LevelSelection");
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_EQ(m.timeScale(), 1);
    m.w.frame();
    EXPECT_EQ(m.sceneName(), "LevelSelection");
}

TEST(MainMenuCompanions, ExitQuits) {
    MenuWorld m;
    m.w.make("Loader").AddComponent<MainMenu1>()->Exit();
    EXPECT_TRUE(m.w.engine().quitRequested());
}

TEST(MainMenuCompanions, MenuCameraSwitchesOffOnlyInAGarage) {
    // "MyGarage2" shows that the scene name only has to contain "Garage", not equal it.
    for (const char* scene : {"Garage", "MyGarage2", "MainMenu"}) {
        SCOPED_TRACE(scene);
        MenuWorld m;
        // The scene must carry its name before the camera's first frame, when the switch is made.
        m.w.engine().scenes().NewEmptyScene(scene);
        SceneObject& cam = m.w.make("Cam");
        cam.AddComponent<MenuCamera>();
        m.w.frame();
        EXPECT_EQ(cam.activeSelf(), std::string(scene) == "MainMenu");
    }
}

}  // namespace
}  // namespace rm
