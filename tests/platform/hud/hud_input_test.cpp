/*
 * Drives HudInput with fingers, named keys and typed text, and checks what the buttons, the dialog
 * focus and the text fields make of it. A press looks up its target in the scene and HudInput
 * remembers it under the pointer id or key name, so the matching release needs the same id or
 * name. The results are read from the probe: pings counts plain clicks, and lastArg holds the last
 * argument sent, -1 until one arrives. DropHidden has to be called for held buttons that went out
 * of reach to let go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hud/hud_input.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/platform/hud/hud_scene.h"

namespace rm::test {
namespace {

// GoogleTest builds a new fixture for each test, so no held finger, focus or ping count carries
// over.
struct HudInputTest : ::testing::Test {
    HudScene h;
    HudInput input;
    Scene& scene() { return h.w.scene(); }
};

TEST_F(HudInputTest, TapClicksOnce) {
    h.button("Play", {0, 0, 0});
    input.PointerDown(scene(), 1, {0.5f, 0.2f});
    EXPECT_EQ(h.probe->pings, 0) << "the click comes on release";
    input.PointerUp(scene(), 1, {0.6f, 0.1f});
    EXPECT_EQ(h.probe->pings, 1);
    // Pointer 1 was forgotten at its first release, so this one finds nothing to let go of even
    // though it is over the button.
    input.PointerUp(scene(), 1, {0.6f, 0.1f});
    EXPECT_EQ(h.probe->pings, 1) << "a stray second release does nothing";
}

TEST_F(HudInputTest, LiftingElsewhereReleasesWithoutAClick) {
    Button& b = h.button("Play", {0, 0, 0});
    // The release goes to a different action than the click, so the two can be told apart. The
    // button has no argument of its own, so lastArg goes from -1 to 0 when the release is sent.
    b.onRelease = "pingWith";
    input.PointerDown(scene(), 1, {0, 0});
    EXPECT_TRUE(b.pressed());
    input.PointerUp(scene(), 1, {6, 3});
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(h.probe->pings, 0);
    EXPECT_EQ(h.probe->lastArg, 0) << "the release went out";
}

TEST_F(HudInputTest, SeveralFingersHoldSeveralButtons) {
    Button& gas = h.button("Gas", {6, -3, 0});
    Button& left = h.button("Left", {-6, -3, 0});
    input.PointerDown(scene(), 10, {6, -3});
    input.PointerDown(scene(), 11, {-6, -3});
    EXPECT_TRUE(gas.pressed());
    EXPECT_TRUE(left.pressed());
    EXPECT_EQ(input.heldPointers(), 2);
    input.PointerUp(scene(), 11, {-6, -3});
    EXPECT_TRUE(gas.pressed()) << "lifting one finger leaves the other";
    EXPECT_FALSE(left.pressed());
    // The finger on the gas button is let go without a click, although it never left the button.
    // That is why the count stays at the one ping from the left button.
    input.ReleaseAll();
    EXPECT_FALSE(gas.pressed());
    EXPECT_EQ(h.probe->pings, 1) << "only the finger lifted on its button clicked";
}

// A button that goes away under a finger lets go at once and quietly: its
// release is an action (a dialog's "up"), and the finger, still down, never
// holds it on again when it comes back.
TEST_F(HudInputTest, AButtonHiddenDisabledOrSwitchedOffUnderAFingerLetsGo) {
    struct Case {
        const char* what;
        void (*take)(Button&);
        void (*giveBack)(Button&);
    };
    // Each way of taking the button away comes with its undo, so that the test can also bring the
    // button back while the finger and the key are still down.
    const Case cases[] = {
        {"scaled to nothing", [](Button& b) { b.transform().SetLocalScale(Vec3(0)); },
         [](Button& b) { b.transform().SetLocalScale(Vec3(1)); }},
        {"disabled", [](Button& b) { b.SetEnabled(false); }, [](Button& b) { b.SetEnabled(true); }},
        {"switched off", [](Button& b) { b.gameObject().SetActive(false); },
         [](Button& b) { b.gameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        HudScene fresh;
        HudInput in;
        Button& b = fresh.button("Gas", {0, 0, 0});
        b.onRelease = "pingWith";
        b.key = "up";
        // A finger and a key hold the same button. Both holds have to end, as either one left over
        // would keep it pressed.
        in.PointerDown(fresh.w.scene(), 1, {0, 0});
        in.KeyDown(fresh.w.scene(), "up");
        ASSERT_TRUE(b.pressed()) << c.what;
        c.take(b);
        in.DropHidden();
        EXPECT_FALSE(b.pressed()) << c.what;
        EXPECT_EQ(in.heldPointers(), 0) << c.what;
        c.giveBack(b);
        // A second pass with the button back in reach: the finger and the key are still down, but
        // their holds are gone and must not be taken up again.
        in.DropHidden();
        EXPECT_FALSE(b.pressed()) << c.what;
        // The late releases find no hold, so they send neither a click nor the release action.
        in.PointerUp(fresh.w.scene(), 1, {0, 0});
        in.KeyUp("up");
        EXPECT_EQ(fresh.probe->lastArg, -1) << c.what << ": no release went out";
        EXPECT_EQ(fresh.probe->pings, 0) << c.what;
    }
}

TEST_F(HudInputTest, PressesOnNothingAreDropped) {
    input.PointerDown(scene(), 1, {0, 0});
    EXPECT_EQ(input.heldPointers(), 0);
    // The press was never recorded, so its release must pass without any effect.
    input.PointerUp(scene(), 1, {0, 0});
}

TEST_F(HudInputTest, NamedKeysPressEveryBoundButton) {
    Button& a = h.button("Left", {-6, -3, 0});
    Button& b = h.button("AlsoLeft", {-3, -3, 0});
    Button& other = h.button("Right", {6, -3, 0});
    a.key = "left";
    // One button can answer to several names, separated by commas; the space after the comma is
    // not part of the name.
    b.key = "left, back";
    other.key = "right";
    input.KeyDown(scene(), "left");
    EXPECT_TRUE(a.pressed());
    EXPECT_TRUE(b.pressed());
    EXPECT_FALSE(other.pressed());
    input.KeyDown(scene(), "left");   // held: no second press
    input.KeyUp("left");
    EXPECT_FALSE(a.pressed());
    EXPECT_FALSE(b.pressed());
    // One click for each of the two bound buttons. The repeated key down added none, or the count
    // would be 4.
    EXPECT_EQ(h.probe->pings, 2);
    input.KeyUp("left");
    EXPECT_EQ(h.probe->pings, 2);
}

// A key presses a bound button only where a touch at its centre would reach
// it; every other way of being out of reach leaves the key to nothing.
TEST_F(HudInputTest, KeysPressOnlyButtonsATouchWouldReach) {
    struct Case {
        const char* what;
        void (*put)(HudScene&, Button&);
        bool pressed;
    };
    // The button is 2 by 1 at the centre unless a case moves it. Its centre decides: on a 16:9
    // screen the edge is at x 8.89, so a button at 8.8 still counts although its right half is cut
    // off, while one at 20 does not. Both pictures at z -1 stand in front of the button, but only
    // the one that blocks touches keeps the key from it.
    const Case cases[] = {
        {"in plain view", [](HudScene&, Button&) {}, true},
        {"disabled", [](HudScene&, Button& b) { b.SetEnabled(false); }, false},
        {"slid off screen", [](HudScene&, Button& b) { b.transform().SetLocalPosition({20, 0, 0}); }, false},
        {"just inside the edge", [](HudScene&, Button& b) { b.transform().SetLocalPosition({8.8f, 0, 0}); }, true},
        {"picture switched off", [](HudScene&, Button& b) { b.gameObject().GetComponent<Image>()->SetEnabled(false); }, false},
        {"renderer switched off",
         [](HudScene&, Button& b) { b.gameObject().AddComponent<MeshRenderer>()->SetEnabled(false); }, false},
        {"under a dialog",
         [](HudScene& h, Button&) {
             SceneObject& panel = h.w.make("Dialog", h.canvas);
             panel.transform().SetLocalPosition({0, 0, -1});
             auto* image = panel.AddComponent<Image>();
             image->size = {6, 4};
             image->blocksTouches = true;
         },
         false},
        {"under a plain picture",
         [](HudScene& h, Button&) {
             SceneObject& glow = h.w.make("Glow", h.canvas);
             glow.transform().SetLocalPosition({0, 0, -1});
             glow.AddComponent<Image>()->size = {6, 4};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudScene fresh;
        HudInput in;
        Button& b = fresh.button("Go", {0, 0, 0});
        b.key = "confirm";
        c.put(fresh, b);
        // KeyDown's result is 1 when the one bound button was pressed and 0 when it was out of
        // reach.
        EXPECT_EQ(in.KeyDown(fresh.w.scene(), "confirm"), c.pressed ? 1 : 0);
        in.KeyUp("confirm");
        EXPECT_EQ(fresh.probe->pings, c.pressed ? 1 : 0);
    }
}

// A dialog: a blocking panel with a "confirm" button and others in a row.
struct DialogTest : HudInputTest {
    SceneObject* panel = nullptr;
    Button *replay = nullptr, *next = nullptr, *menu = nullptr, *steer = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        // The log keeps every call the probe receives, so a test can show that one button and no
        // other was pressed; lastArg alone would show only the latest.
        h.probe->log = &log;
        panel = &h.w.make("Dialog", h.canvas);
        auto* image = panel->AddComponent<Image>();
        image->size = {8, 5};
        image->blocksTouches = true;
        // Scene order is not row order: the row goes by where they stand.
        next = &row("Next", {0, -0.4f}, 1, "confirm");
        // From left to right the row is Replay at x -2.7, Next at 0 and Menu at 2.7, while they
        // are made in the order Next, Menu, Replay.
        menu = &row("Menu", {2.7f, -1.7f}, 2, "back");
        replay = &row("Replay", {-2.7f, -1.7f}, 3, "");
        steer = &h.button("SteerRight", {7, -4, 0});   // a ride button beside the dialog
        // The same key that moves the focus to the right in the dialog. Argument 9 shows when the
        // key reached this button instead.
        steer->key = "right";
        steer->onClick = "pingWith";
        steer->hasArgument = true;
        steer->argument = 9;
    }
    // Adds a button as a child of the panel, so it moves when the panel does. It stands 0.1 in
    // front, or the blocking panel would take its touches and keys. Its argument tells which
    // button of the row was pressed.
    Button& row(const char* name, Vec2 at, int arg, const char* key) {
        Button& b = h.button(name, {at.x, at.y, -0.1f}, {2.4f, 0.9f}, panel);
        b.onClick = "pingWith";
        b.hasArgument = true;
        b.argument = arg;
        b.key = key;
        return b;
    }
    // A full press and release, so no key is still held when the next one comes.
    void key(const char* name) {
        input.KeyDown(scene(), name);
        input.KeyUp(name);
    }
};

TEST_F(DialogTest, EnterTakesTheDefaultAndTheArrowsWalkTheRow) {
    EXPECT_EQ(input.Focus(scene()), next) << "the default";
    key("left");
    EXPECT_EQ(input.Focus(scene()), replay);
    key("left");
    EXPECT_EQ(input.Focus(scene()), replay) << "the row ends at its end";
    // Two steps from Replay, over Next to Menu. Had the second "left" above been stored as a step
    // past the end, these two would stop at Next.
    key("right");
    key("right");
    EXPECT_EQ(input.Focus(scene()), menu);
    key("right");
    EXPECT_EQ(input.Focus(scene()), menu);
    EXPECT_EQ(h.probe->lastArg, -1) << "moving the focus pressed nothing, not even the ride button";
    key("confirm");
    // Next is the button bound to "confirm", yet the key goes to Menu, where the focus is, and the
    // log holds that single call.
    EXPECT_EQ(log, (std::vector<std::string>{"Target:pingWith 2"})) << "Enter pressed the focused one only";
    key("back");
    EXPECT_EQ(h.probe->lastArg, 2) << "the way back is its own binding, wherever the focus is";
}

TEST_F(DialogTest, TheFocusFollowsTheDialog) {
    key("right");
    ASSERT_EQ(input.Focus(scene()), menu);
    // The focused button goes out of reach: the focus goes back to the default.
    menu->SetEnabled(false);
    EXPECT_EQ(input.Focus(scene()), next);
    menu->SetEnabled(true);
    key("right");
    ASSERT_EQ(input.Focus(scene()), menu);

    // The dialog slides away: no focus, and the arrows are the ride's again.
    panel->transform().SetLocalPosition({20, 0, 0});
    // The panel takes its row along to x 20, out of view. The steering button hangs on the canvas,
    // not on the panel, so it stays and gets the next "right".
    EXPECT_EQ(input.Focus(scene()), nullptr);
    key("right");
    EXPECT_EQ(h.probe->lastArg, 9);

    // Back in: it starts on its default again.
    panel->transform().SetLocalPosition({0, 0, 0});
    // The focus was on Menu when the dialog left. Going back to Next shows that the old place is
    // not remembered.
    EXPECT_EQ(input.Focus(scene()), next);

    // A panel that does not block touches is no dialog.
    panel->GetComponent<Image>()->blocksTouches = false;
    EXPECT_EQ(input.Focus(scene()), nullptr);
}

TEST_F(HudInputTest, AButtonGoneWhileHeldIsForgotten) {
    Button& b = h.button("Gas", {0, 0, 0});
    b.key = "up";
    input.PointerDown(scene(), 1, {0, 0});
    input.KeyDown(scene(), "up");
    scene().Destroy(b.gameObject());
    // From here on the test does not touch b, since its object was destroyed. The probe sits on
    // another object and can still tell whether a release got through.
    h.w.frame();
    input.PointerUp(scene(), 1, {0, 0});
    input.KeyUp("up");
    EXPECT_EQ(h.probe->pings, 0);
}

TEST_F(HudInputTest, TouchingAFieldFocusesItAndTouchingElsewhereLetsGo) {
    SceneObject& o = h.w.make("Name", h.canvas);
    auto* field = o.AddComponent<InputField>();
    field->size = {4, 1};
    // The field sends its submit to the probe, so the ping count at the end shows that it went
    // out.
    field->target = h.probe->gameObject().ref();
    field->onSubmit = "ping";
    input.PointerDown(scene(), 1, {0, 0});
    input.PointerUp(scene(), 1, {0, 0});
    ASSERT_EQ(input.focusedField(), field);
    input.TypeText("Kim");
    input.Backspace();
    EXPECT_EQ(field->text, "Ki");
    // The field reaches only 0.5 up from the centre, so y 4 is well outside it. Text typed
    // afterwards has no field to go to.
    input.PointerDown(scene(), 1, {0, 4});
    EXPECT_EQ(input.focusedField(), nullptr);
    input.TypeText("x");
    EXPECT_EQ(field->text, "Ki");

    // Another pointer id, as pointer 1 is still down from the touch above.
    input.PointerDown(scene(), 2, {0, 0});
    input.Submit();
    EXPECT_EQ(h.probe->pings, 1);
    EXPECT_FALSE(field->focused());
}

}  // namespace
}  // namespace rm::test
