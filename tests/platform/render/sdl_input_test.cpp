/*
 * Feeds hand-made SDL events to an SdlInput and checks what comes out in the scene: a HUD button's
 * pressed state, a probe's ping count, a text field's content and the engine's quit request. Small
 * builders make the events, and a fixture sets up a world with one button for them to act on.
 * SdlInput remembers what is held from one Handle call to the next, so the order of events within
 * a test matters. The final test takes its click position from a rendered frame instead of from
 * worked-out coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/hud/hud_items.h"
#include "platform/render/sdl_input.h"
#include "platform/scene/camera.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

// Position is in window pixels. The default `which` of 0 acts as a real mouse; SDL_TOUCH_MOUSEID
// marks the clicks SDL makes up from touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL reports touches as fractions of the window, not pixels, so x and y run from 0 to 1 here.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode is filled in. The modifier state stays zero, so a test that needs Ctrl held
// must set it on the returned event.
SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Pad(Uint32 type, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

SDL_Event Axis(SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value * 32767);
    return e;
}

// A 1280 x 720 window with one HUD button, "Gas", bound to "up", that pings
// a probe on click; it sits right of centre, at HUD (4, 0), 2 units square.
struct SdlInputTest : ::testing::Test {
    // Declared before the input so that it is destroyed after it, as the input is built on this
    // world's engine.
    TestWorld w;
    Probe* probe = nullptr;
    Button* gas = nullptr;
    std::unique_ptr<SdlInput> input;

    void SetUp() override {
        Probe::RegisterOnce();
        probe = w.make("Target").AddComponent<Probe>();
        SceneObject& hud = w.make("HUD");
        hud.AddComponent<Canvas>();
        SceneObject& cam = w.make("HudCamera", &hud);
        cam.transform().SetLocalPosition({0, 0, -10});
        auto* c = cam.AddComponent<Camera>();
        // No orthographic size is set, so the 72 pixels per unit used for kGasX rest on the
        // camera's default view being 720 / 72 = 10 units high.
        c->orthographic = true;
        SceneObject& b = w.make("Gas", &hud);
        b.transform().SetLocalPosition({4, 0, 0});
        b.AddComponent<Image>()->size = {2, 2};
        gas = b.AddComponent<Button>();
        gas->target = probe->gameObject().ref();
        gas->onClick = "ping";
        // Press and click call different operations, so a test can tell them apart: the press
        // leaves its argument in lastArg, and the click raises pings.
        gas->onPress = "pingWith";
        gas->hasArgument = true;
        gas->argument = 3;
        gas->key = "up";
        input = std::make_unique<SdlInput>(w.engine());
        // Without the window size, neither pixels nor touch fractions could be turned into HUD
        // positions.
        input->SetWindowSize({1280, 720});
    }
    // HUD (4, 0) is 4 * 72 px right of the centre.
    static constexpr int kGasX = 640 + 4 * 72, kGasY = 360;
};

TEST_F(SdlInputTest, MouseClickOnTheButtonCallsItsOperation) {
    input->Handle(Mouse(SDL_MOUSEBUTTONDOWN, kGasX, kGasY));
    EXPECT_TRUE(gas->pressed());
    EXPECT_EQ(probe->lastArg, 3);
    // The release is 10 px off in each direction, well inside the button's half size of 72 px, so
    // it still counts as a click.
    input->Handle(Mouse(SDL_MOUSEBUTTONUP, kGasX + 10, kGasY - 10));
    EXPECT_EQ(probe->pings, 1);

    // The window's centre is HUD (0, 0), while the button's left edge is at x = 3, or pixel 856.
    input->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360));   // on nothing
    input->Handle(Mouse(SDL_MOUSEBUTTONUP, 640, 360));
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(SdlInputTest, ATouchCountsOnceEvenWithItsMadeUpMouseClick) {
    // The button's centre as fractions of the window: 928 / 1280 = 0.725 and 360 / 720 = 0.5.
    const float fx = kGasX / 1280.0f, fy = kGasY / 720.0f;
    input->Handle(Finger(SDL_FINGERDOWN, 42, fx, fy));
    input->Handle(Mouse(SDL_MOUSEBUTTONDOWN, kGasX, kGasY, SDL_TOUCH_MOUSEID));
    input->Handle(Finger(SDL_FINGERUP, 42, fx, fy));
    input->Handle(Mouse(SDL_MOUSEBUTTONUP, kGasX, kGasY, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(SdlInputTest, AKeyAndAPadButtonPressTheSameButton) {
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    EXPECT_TRUE(gas->pressed());
    // A repeat must not count as another hold, or the single release of each key below would leave
    // the button pressed.
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_UP, true));   // auto-repeat
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W));          // the other binding of "up"
    input->Handle(Key(SDL_KEYUP, SDL_SCANCODE_UP));
    EXPECT_TRUE(gas->pressed()) << "W still holds it";
    // The click comes when the last key holding the button lets go, so two overlapping keys give
    // one ping, not two.
    input->Handle(Key(SDL_KEYUP, SDL_SCANCODE_W));
    EXPECT_FALSE(gas->pressed());
    EXPECT_EQ(probe->pings, 1);

    input->Handle(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP));
    input->Handle(Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP));
    EXPECT_EQ(probe->pings, 2);

    // The right trigger past half way is "up" too; it lets go below a lower mark.
    input->Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f));
    EXPECT_TRUE(gas->pressed());
    // Under half way but still held: the gap between the two marks keeps a trigger hovering near
    // the middle from pressing again and again.
    input->Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.45f));
    EXPECT_TRUE(gas->pressed());
    input->Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f));
    EXPECT_FALSE(gas->pressed());
    EXPECT_EQ(probe->pings, 3);
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    // A second hold on the same button, so the focus loss has to drop a key and a finger together.
    input->Handle(Finger(SDL_FINGERDOWN, 1, kGasX / 1280.0f, 0.5f));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->Handle(e);
    EXPECT_FALSE(gas->pressed());
    EXPECT_EQ(probe->pings, 0) << "letting go is no click";
    // No key-up was sent in between. This press works only because the focus loss also made the
    // input forget that the key was down.
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    EXPECT_TRUE(gas->pressed()) << "the key works again afterwards";
}

TEST_F(SdlInputTest, TheWindowGoingOutOfSightTellsTheGame) {
    SDL_Event focusLost{}, minimised{}, background{}, focusGained{};
    focusLost.type = minimised.type = focusGained.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    focusGained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    background.type = SDL_APP_WILLENTERBACKGROUND;
    w.frame();   // the probe has started
    const struct {
        const char* what;
        SDL_Event event;
        // Focus losses the probe should count. Zero also means that the held key must stay held.
        int losses;
    } cases[] = {{"focus lost", focusLost, 1}, {"minimised", minimised, 1}, {"background", background, 1},
                 {"focus gained", focusGained, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        probe->focusLosses = 0;
        input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
        input->Handle(c.event);
        EXPECT_EQ(probe->focusLosses, c.losses);
        EXPECT_EQ(gas->pressed(), c.losses == 0) << "out of sight, nothing stays held";
        // Ends the hold that "focus gained" leaves in place; for the other rows it is a late
        // release of something already dropped.
        input->Handle(Key(SDL_KEYUP, SDL_SCANCODE_UP));
    }
}

TEST_F(SdlInputTest, AnOverlayCanTakeAWholeTap) {
    int taken = 0;
    // Takes the first tap it is asked about and lets later ones through. It captures a local by
    // reference, so no event may be handled after this test's body ends.
    input->SetTapInterceptor([&](Vec2) { return ++taken == 1; });
    input->Handle(Mouse(SDL_MOUSEBUTTONDOWN, kGasX, kGasY));
    input->Handle(Mouse(SDL_MOUSEBUTTONUP, kGasX, kGasY));
    // Still one after the release: the interceptor is asked on the press only, and the release of
    // a taken tap goes nowhere.
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(probe->pings, 0);
    input->Handle(Mouse(SDL_MOUSEBUTTONDOWN, kGasX, kGasY));
    input->Handle(Mouse(SDL_MOUSEBUTTONUP, kGasX, kGasY));
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(SdlInputTest, TypingGoesToTheFocusedField) {
    SceneObject& o = w.make("Name", w.find("HUD"));
    o.transform().SetLocalPosition({-4, 0, 0});
    auto* field = o.AddComponent<InputField>();
    field->target = probe->gameObject().ref();
    field->onSubmit = "ping";
    // HUD (-4, 0) is pixel 640 - 288 = 352. This tap gives the field the focus that the typing
    // below depends on.
    input->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 640 - 4 * 72, 360));
    input->Handle(Mouse(SDL_MOUSEBUTTONUP, 640 - 4 * 72, 360));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Wes");
    input->Handle(text);
    // Letters reach the field through SDL_TEXTINPUT alone, so this key-down adds no "w": "Wes"
    // less one backspace gives "We".
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W));   // a letter, not the "up" binding
    EXPECT_FALSE(gas->pressed());
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    EXPECT_EQ(field->text, "We");
    EXPECT_EQ(probe->pings, 1) << "Enter submitted";
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    EXPECT_TRUE(gas->pressed()) << "keys are bindings again once the field lets go";
}

TEST_F(SdlInputTest, QuitAsksTheEngineToStop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    input->Handle(e);
    EXPECT_TRUE(w.engine().quitRequested());
}

TEST_F(SdlInputTest, TheCloseButtonQuits) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    input->Handle(e);
    EXPECT_TRUE(w.engine().quitRequested());
}

// Esc goes to a pause or back button when the scene shows one, and does
// nothing at all when it shows none: it never quits.
TEST_F(SdlInputTest, EscGoesToAPauseButtonAndNeverQuits) {
    // The button is still bound to "up" here, so neither Esc nor the pad's Start finds anything to
    // press.
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    input->Handle(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    input->Handle(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    input->Handle(Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START));
    EXPECT_FALSE(w.engine().quitRequested());
    EXPECT_EQ(probe->pings, 0);

    // Rebinding needs no word to the input; the next key event already goes by the new name.
    gas->key = "pause";
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    EXPECT_TRUE(gas->pressed());
    input->Handle(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(probe->pings, 1) << "the pause button took it";
    EXPECT_FALSE(w.engine().quitRequested());
}

// Pad B brakes while riding and is the way back where a dialog or menu shows one.
TEST_F(SdlInputTest, PadBBrakesAndGoesBack) {
    // One pad button carries both names, so the same press must reach the button under either
    // binding.
    for (const char* binding : {"brake", "back"}) {
        SCOPED_TRACE(binding);
        gas->key = binding;
        probe->pings = 0;
        input->Handle(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
        input->Handle(Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B));
        EXPECT_EQ(probe->pings, 1);
    }
}

// An advert over the screen takes every key first; Enter or Esc closes it.
TEST_F(SdlInputTest, AnOverlayCanTakeKeys) {
    std::vector<std::string> offered;
    bool covering = true;
    input->SetKeyInterceptor([&](std::string_view name) {
        // The name is copied because a string_view does not own its text and the list is read
        // after the call.
        offered.emplace_back(name);
        return covering;
    });
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    input->Handle(Key(SDL_KEYUP, SDL_SCANCODE_UP));
    EXPECT_EQ(probe->pings, 0);
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    // "up" appears once although the key was also released, so releases are not offered. "back" is
    // offered even though "pause" was already taken.
    EXPECT_EQ(offered, (std::vector<std::string>{"up", "pause", "back"})) << "both of Esc's names are offered";
    covering = false;
    input->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    input->Handle(Key(SDL_KEYUP, SDL_SCANCODE_UP));
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(SdlInputTest, CtrlQQuitsAtOnce) {
    SDL_Event q = Key(SDL_KEYDOWN, SDL_SCANCODE_Q);
    input->Handle(q);
    EXPECT_FALSE(w.engine().quitRequested()) << "a plain Q is no quit";
    // KeyBindingNames gives Q the name "quit", yet only with Ctrl down does the key itself stop
    // the engine.
    q.key.keysym.mod = KMOD_LCTRL;
    input->Handle(q);
    EXPECT_TRUE(w.engine().quitRequested());
}

TEST(KeyBindings, TheRideKeysHaveTheirNames) {
    struct Case {
        SDL_Scancode key;
        const char* name;
    };
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, "left"},   {SDL_SCANCODE_A, "left"},      {SDL_SCANCODE_RIGHT, "right"},
        {SDL_SCANCODE_D, "right"},     {SDL_SCANCODE_UP, "up"},       {SDL_SCANCODE_S, "down"},
        {SDL_SCANCODE_LSHIFT, "boost"}, {SDL_SCANCODE_RSHIFT, "boost"}, {SDL_SCANCODE_ESCAPE, "pause"},
        {SDL_SCANCODE_ESCAPE, "back"}, {SDL_SCANCODE_RETURN, "confirm"}, {SDL_SCANCODE_SPACE, "brake"},
        {SDL_SCANCODE_Q, "quit"},
    };
    for (const Case& c : cases) {
        // A key may have several names, as Esc has "pause" and "back", so each row asks whether
        // its name is among them, not whether it is the only one.
        const auto names = KeyBindingNames(c.key);
        EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end()) << SDL_GetScancodeName(c.key);
    }
    EXPECT_TRUE(KeyBindingNames(SDL_SCANCODE_E).empty());
}

// What is seen is what is hit: find the drawn button in the frame and click there.
using SeenIsHit = GlTest;

TEST_F(SeenIsHit, ClickingWhereTheButtonIsDrawnPressesIt) {
    TestWorld w;
    Probe::RegisterOnce();
    Probe* probe = w.make("Target").AddComponent<Probe>();
    SceneObject& hud = w.make("HUD");
    hud.AddComponent<Canvas>();
    SceneObject& cam = w.make("HudCamera", &hud);
    cam.transform().SetLocalPosition({0, 0, -10});
    auto* c = cam.AddComponent<Camera>();
    c->orthographic = true;
    c->background = Color::Black();
    SceneObject& b = w.make("Pause", &hud);
    // Off centre on both axes, so a mirrored or upside-down mapping from pixels to HUD would click
    // somewhere else and miss.
    b.transform().SetLocalPosition({-6, 3.5f, 0});
    b.transform().SetLocalEulerAngles({0, 0, 30});
    auto* img = b.AddComponent<Image>();
    img->color = Color::Red();
    img->size = {1.5f, 1};
    auto* button = b.AddComponent<Button>();
    button->target = probe->gameObject().ref();
    button->onClick = "ping";
    Draw(w.scene());
    long sx = 0, sy = 0, n = 0;
    // Sums the positions of the red pixels. Against the black background only the button is red,
    // and the mean of a rotated rectangle's pixels is its centre.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (At(x, y).reddish()) sx += x, sy += y, ++n;
    // Also keeps the divisions below from dividing by zero when nothing was drawn.
    ASSERT_GT(n, 20);
    SdlInput input(w.engine());
    // Must equal the frame's size, so that a pixel found in the frame is the same pixel in the
    // window.
    input.SetWindowSize({kWidth, kHeight});
    const int x = static_cast<int>(sx / n), y = static_cast<int>(sy / n);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, x, y));
    EXPECT_EQ(probe->pings, 1) << "clicked at " << x << "," << y;
}

}  // namespace
}  // namespace rm::test
