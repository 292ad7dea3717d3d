/*
 * Drives HudInput with pointer, key and text calls and watches what reaches the buttons and
 * fields. A press is remembered under its pointer id or key name until the matching up call, which
 * sends the click, so the order of down and up matters throughout. HudScene's probe counts clicks
 * in pings, and where a button's onRelease is pingWith, lastArg shows whether the release went
 * out: it is -1 before and 0 after. The input object holds on to scene items between calls, which
 * is why several tests hide or destroy a button in the middle of a press.
 */
#include <gtest/gtest.h>

#include "platform/hud/hud_input.h"
#include "tests/platform/hud/hud_scene.h"

namespace rm::test {
namespace {

// Each test gets its own copy. Members are destroyed in reverse order, so input goes before the
// scene whose items it may still hold.
struct HudInputTest : ::testing::Test {
    HudScene h;
    HudInput input;
    Scene& scene() { return h.w.scene(); }
};

TEST_F(HudInputTest, TapClicksOnce) {
    h.button("Play", {0, 0, 0});
    input.PointerDown(scene(), 1, {0.5f, 0.2f});
    EXPECT_EQ(h.probe->pings, 0) << "the click comes on release";
    // Down and up are at different points but both on the 2 by 1 button. A click needs the same
    // button under both, not the same spot.
    input.PointerUp(scene(), 1, {0.6f, 0.1f});
    EXPECT_EQ(h.probe->pings, 1);
    input.PointerUp(scene(), 1, {0.6f, 0.1f});
    EXPECT_EQ(h.probe->pings, 1) << "a stray second release does nothing";
}

TEST_F(HudInputTest, LiftingElsewhereReleasesWithoutAClick) {
    Button& b = h.button("Play", {0, 0, 0});
    b.onRelease = "pingWith";
    input.PointerDown(scene(), 1, {0, 0});
    EXPECT_TRUE(b.pressed());
    // The button ends at x 1 and y 0.5, so this lift is off it: the release action still runs, the
    // click does not.
    input.PointerUp(scene(), 1, {6, 3});
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(h.probe->pings, 0);
    EXPECT_EQ(h.probe->lastArg, 0) << "the release went out";
}

TEST_F(HudInputTest, SeveralFingersHoldSeveralButtons) {
    Button& gas = h.button("Gas", {6, -3, 0});
    Button& left = h.button("Left", {-6, -3, 0});
    // The ids are arbitrary labels, not indexes. Each one holds its own button, so lifting 11 has
    // to leave what 10 holds alone.
    input.PointerDown(scene(), 10, {6, -3});
    input.PointerDown(scene(), 11, {-6, -3});
    EXPECT_TRUE(gas.pressed());
    EXPECT_TRUE(left.pressed());
    EXPECT_EQ(input.heldPointers(), 2);
    input.PointerUp(scene(), 11, {-6, -3});
    EXPECT_TRUE(gas.pressed()) << "lifting one finger leaves the other";
    EXPECT_FALSE(left.pressed());
    // Lets go of gas without a click, as the finger was never lifted on it; pings stays at the 1
    // from left.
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
        in.PointerDown(fresh.w.scene(), 1, {0, 0});
        // The finger and the key both hold the button, so letting go has to clear both records.
        // Leaving either one would keep the button pressed or send a release later.
        in.KeyDown(fresh.w.scene(), "up");
        ASSERT_TRUE(b.pressed()) << c.what;
        c.take(b);
        // The change to the button is noticed here, not in the setter, so this call has to come
        // after it and before the pressed state is read.
        in.DropHidden();
        EXPECT_FALSE(b.pressed()) << c.what;
        EXPECT_EQ(in.heldPointers(), 0) << c.what;
        c.giveBack(b);
        in.DropHidden();
        EXPECT_FALSE(b.pressed()) << c.what;
        // These late lifts find nothing held. The button is back under the finger by now, so a
        // record left behind would show up as a click.
        in.PointerUp(fresh.w.scene(), 1, {0, 0});
        in.KeyUp("up");
        EXPECT_EQ(fresh.probe->lastArg, -1) << c.what << ": no release went out";
        EXPECT_EQ(fresh.probe->pings, 0) << c.what;
    }
}

TEST_F(HudInputTest, PressesOnNothingAreDropped) {
    input.PointerDown(scene(), 1, {0, 0});
    EXPECT_EQ(input.heldPointers(), 0);
    input.PointerUp(scene(), 1, {0, 0});
}

TEST_F(HudInputTest, NamedKeysPressEveryBoundButton) {
    Button& a = h.button("Left", {-6, -3, 0});
    Button& b = h.button("AlsoLeft", {-3, -3, 0});
    Button& other = h.button("Right", {6, -3, 0});
    a.key = "left";
    // One button may name several keys, separated by commas, with a space allowed after each.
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
    // Two buttons share the key and each clicks once on its release. The repeated KeyDown adds
    // nothing, nor does the second KeyUp below.
    EXPECT_EQ(h.probe->pings, 2);
    input.KeyUp("left");
    EXPECT_EQ(h.probe->pings, 2);
}

TEST_F(HudInputTest, KeysSkipButtonsThatTakeNoInput) {
    Button& a = h.button("Pause", {-8, 4, 0});
    a.key = "pause";
    a.SetEnabled(false);
    input.KeyDown(scene(), "pause");
    input.KeyUp("pause");
    EXPECT_EQ(h.probe->pings, 0);
}

TEST_F(HudInputTest, AButtonGoneWhileHeldIsForgotten) {
    Button& b = h.button("Gas", {0, 0, 0});
    b.key = "up";
    input.PointerDown(scene(), 1, {0, 0});
    input.KeyDown(scene(), "up");
    scene().Destroy(b.gameObject());
    // A frame passes between the destroy and the lifts, and DropHidden is not called. The up calls
    // must cope by themselves with a held button that no longer exists.
    h.w.frame();
    input.PointerUp(scene(), 1, {0, 0});
    input.KeyUp("up");
    EXPECT_EQ(h.probe->pings, 0);
}

TEST_F(HudInputTest, TouchingAFieldFocusesItAndTouchingElsewhereLetsGo) {
    SceneObject& o = h.w.make("Name", h.canvas);
    auto* field = o.AddComponent<InputField>();
    field->size = {4, 1};
    field->target = h.probe->gameObject().ref();
    field->onSubmit = "ping";
    input.PointerDown(scene(), 1, {0, 0});
    input.PointerUp(scene(), 1, {0, 0});
    ASSERT_EQ(input.focusedField(), field);
    input.TypeText("Kim");
    input.Backspace();
    EXPECT_EQ(field->text, "Ki");
    // The field covers y -0.5 to 0.5, so this press is on nothing. The press alone takes the focus
    // away, without a lift, and text typed afterwards goes nowhere.
    input.PointerDown(scene(), 1, {0, 4});
    EXPECT_EQ(input.focusedField(), nullptr);
    input.TypeText("x");
    EXPECT_EQ(field->text, "Ki");

    input.PointerDown(scene(), 2, {0, 0});
    // Pointer 2 is still down here: focus comes with the press, so Submit already has a field to
    // act on.
    input.Submit();
    EXPECT_EQ(h.probe->pings, 1);
    EXPECT_FALSE(field->focused());
}

}  // namespace
}  // namespace rm::test
