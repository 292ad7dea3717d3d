/*
 * Presses, releases and cancels HUD buttons by direct calls and reads from a probe which of their
 * named handlers ran. Press sends one handler, and Release sends the click only if a press came
 * before it. The later tests cover what blocks a button, how its key list is read, and how
 * canvases affect the objects below them.
 */
#include <gtest/gtest.h>

#include "tests/platform/hud/hud_scene.h"

namespace rm::test {
namespace {

TEST(Button, ClickNeedsAPressFirstAndCarriesItsArgument) {
    HudScene h;
    Button& b = h.button("Select", {0, 0, 0});
    // Two different handlers tell the events apart: the press leaves its argument in lastArg,
    // while the click adds to pings.
    b.onPress = "pingWith";
    b.onClick = "ping";
    b.hasArgument = true;
    b.argument = 7;

    b.Release();   // a release with no press before it is no click
    EXPECT_EQ(h.probe->pings, 0);
    b.Press();
    EXPECT_TRUE(b.pressed());
    EXPECT_EQ(h.probe->lastArg, 7);
    b.Release();
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(h.probe->pings, 1);
    b.Release();
    EXPECT_EQ(h.probe->pings, 1) << "one press, one click";
}

TEST(Button, CancelReleasesWithoutClicking) {
    HudScene h;
    Button& b = h.button("Go", {0, 0, 0});
    b.onRelease = "pingWith";
    b.Press();
    // Ends the press as a release does, but without counting as a click.
    b.Cancel();
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(h.probe->pings, 0);
    EXPECT_EQ(h.probe->lastArg, 0) << "the release still goes out";
}

TEST(Button, IgnoredWhileDisabledSwitchedOffOrUnderADisabledCanvas) {
    struct Case {
        const char* what;
        // A plain function pointer is enough here because the lambdas below capture nothing.
        void (*apply)(HudScene&, Button&);
    };
    const Case cases[] = {
        {"disabled", [](HudScene&, Button& b) { b.SetEnabled(false); }},
        {"object off", [](HudScene&, Button& b) { b.gameObject().SetActive(false); }},
        {"canvas disabled", [](HudScene& h, Button&) { h.canvas->GetComponent<Canvas>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        HudScene h;
        Button& b = h.button("Go", {0, 0, 0});
        c.apply(h, b);
        EXPECT_FALSE(b.interactable()) << c.what;
        // The block must hold at the press itself, so that the release after it finds nothing to
        // complete.
        b.Press();
        b.Release();
        EXPECT_FALSE(b.pressed()) << c.what;
        EXPECT_EQ(h.probe->pings, 0) << c.what;
    }
}

TEST(Button, KeyBindingsAreWholeNamesInAList) {
    HudScene h;
    Button& b = h.button("Go", {0, 0, 0});
    struct Case {
        const char* key;
        const char* name;
        bool bound;
    };
    // Commas and spaces both separate names, and the empty entry in "up,,down" does no harm. A
    // name must match in full, so "leftish" doesn't answer to "left", and an empty name matches
    // nothing.
    const Case cases[] = {
        {"left", "left", true},          {"up, confirm", "confirm", true}, {"up confirm", "up", true},
        {" boost ", "boost", true},      {"leftish", "left", false},       {"", "left", false},
        {"left", "", false},             {"up,,down", "down", true},
    };
    for (const Case& c : cases) {
        b.key = c.key;
        EXPECT_EQ(b.HasKey(c.name), c.bound) << "key \"" << c.key << "\" name \"" << c.name << "\"";
    }
}

TEST(Canvas, MarksItsSubtreeAsHud) {
    HudScene h;
    SceneObject& inner = h.w.make("Inner", h.canvas);
    SceneObject& deeper = h.w.make("Deeper", &inner);
    SceneObject& outside = h.w.make("World");
    EXPECT_TRUE(IsHudObject(deeper));
    EXPECT_FALSE(IsHudObject(outside));
    // Checked before the inner canvas exists, so the later change can only come from that canvas.
    EXPECT_TRUE(CanvasesEnabled(deeper));
    inner.AddComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(CanvasesEnabled(deeper)) << "a disabled inner canvas hides what it holds";
    // The check looks at an object and what is above it, so a disabled canvas further down leaves
    // the outer one enabled.
    EXPECT_TRUE(CanvasesEnabled(*h.canvas));
}

}  // namespace
}  // namespace rm::test
