/*
 * Pins down the conversion between screen pixels and HUD units, and which object a HUD point lands
 * on. The hit tests build a small scene, ask HitTestHud about single points and read the object,
 * button or field from the result. A HUD point counts from the centre of a camera's view, so the
 * expected values follow from each item's position, size and distance from the camera. No frame is
 * run: a change to a transform or an enabled flag must show in the very next call.
 */
#include <gtest/gtest.h>

#include "platform/hud/hit_test.h"
#include "platform/hud/hud_space.h"
#include "tests/platform/hud/hud_scene.h"

namespace rm::test {
namespace {

TEST(HudSpace, ScreenCornersAndCentre) {
    const Vec2 screen{1280, 720};
    struct Case {
        Vec2 pixel, hud;
    };
    // The screen height spans 10 HUD units with y pointing up, and x uses the same scale. Pixel x
    // 1280 is 640 right of centre, so 640 / 720 * 10 = 8.89, the same as 1280 / 720 * 5.
    const Case cases[] = {
        {{640, 360}, {0, 0}},
        {{640, 0}, {0, 5}},
        {{640, 720}, {0, -5}},
        {{0, 360}, {-1280.0f / 720 * 5, 0}},
        {{1280, 0}, {1280.0f / 720 * 5, 5}},
    };
    for (const Case& c : cases) {
        const Vec2 h = ScreenToHud(c.pixel, screen);
        EXPECT_NEAR(h.x, c.hud.x, 1e-4f) << c.pixel.x << "," << c.pixel.y;
        EXPECT_NEAR(h.y, c.hud.y, 1e-4f) << c.pixel.x << "," << c.pixel.y;
        const Vec2 back = HudToScreen(h, screen);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
    }
    EXPECT_GT(16.0f, ScreenToHud({1280, 0}, screen).x) << "x 16 lies off a 16:9 screen";
}

TEST(HitTest, FindsTheButtonUnderThePoint) {
    HudScene h;
    // The helper's default size is 2 by 1, so this one covers x -5 to -3 and y -3.5 to -2.5. The
    // points below lie just inside or just outside such edges.
    h.button("Left", {-4, -3, 0});
    h.button("Right", {4, -3, 0});
    EXPECT_EQ(HitTestHud(h.w.scene(), {4.9f, -2.6f}).object->name(), "Right");
    EXPECT_EQ(HitTestHud(h.w.scene(), {-3.1f, -3.4f}).object->name(), "Left");
    EXPECT_FALSE(HitTestHud(h.w.scene(), {0, 0}));
    EXPECT_FALSE(HitTestHud(h.w.scene(), {5.1f, -3})) << "just past the right edge";
}

TEST(HitTest, TopMostWins) {
    HudScene h;
    // The camera looks along +z from z = -10, so a smaller z is nearer: this button is 12 away and
    // the next one 11.
    h.button("Far", {0, 0, 2}, {4, 4});
    h.button("Near", {0, 0, 1}, {2, 2});
    EXPECT_EQ(HitTestHud(h.w.scene(), {0, 0}).object->name(), "Near");
    EXPECT_EQ(HitTestHud(h.w.scene(), {1.5f, 1.5f}).object->name(), "Far") << "outside the near one";

    // At the same distance the later one is drawn over the earlier.
    h.button("Later", {0, 0, 1}, {2, 2});
    EXPECT_EQ(HitTestHud(h.w.scene(), {0, 0}).object->name(), "Later");
}

TEST(HitTest, ItemsThatTakeNoTouchLetItThrough) {
    struct Case {
        const char* what;
        void (*hide)(SceneObject&);
    };
    // Each case takes the upper button out of play in its own way. The last one works because z
    // -20 lies behind the camera at z -10.
    const Case cases[] = {
        {"disabled button", [](SceneObject& o) { o.GetComponent<Button>()->SetEnabled(false); }},
        {"switched off", [](SceneObject& o) { o.SetActive(false); }},
        {"scaled to zero", [](SceneObject& o) { o.transform().SetLocalScale({0, 0, 0}); }},
        {"under a disabled canvas", [](SceneObject& o) { o.AddComponent<Canvas>()->SetEnabled(false); }},
        {"behind the camera", [](SceneObject& o) { o.transform().SetLocalPosition({0, 0, -20}); }},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that one way of hiding cannot add to the next.
        HudScene h;
        h.button("Below", {0, 0, 2}, {4, 4});
        Button& top = h.button("Top", {0, 0, 1}, {2, 2});
        c.hide(top.gameObject());
        const HudHit hit = HitTestHud(h.w.scene(), {0, 0});
        // Must come before the name is read: with no hit there is no object to ask.
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit.object->name(), "Below") << c.what;
    }
}

// A panel that blocks touches takes them where it is in front, so the
// buttons it covers are out of reach; its own buttons, in front of it, are not.
TEST(HitTest, ABlockingPanelTakesTheTouchesItCovers) {
    HudScene h;
    h.button("Under", {0, 0, 2}, {6, 6});
    SceneObject& panel = h.w.make("Panel", h.canvas);
    panel.transform().SetLocalPosition({0, 0, 1});
    auto* image = panel.AddComponent<Image>();
    image->size = {4, 4};
    // The position is relative to the panel, so the button stands at z 0.9, just in front of the
    // panel at z 1. It covers 0.5 to 1.5 both ways, which leaves (-1, -1) to the panel alone.
    h.button("Own", {1, 1, -0.1f}, {1, 1}, &panel);

    EXPECT_EQ(HitTestHud(h.w.scene(), {1, 1}).object->name(), "Own");
    EXPECT_EQ(HitTestHud(h.w.scene(), {-1, -1}).object->name(), "Under") << "a plain picture lets touches through";
    image->blocksTouches = true;
    const HudHit onPanel = HitTestHud(h.w.scene(), {-1, -1});
    ASSERT_TRUE(onPanel);
    EXPECT_EQ(onPanel.object, &panel);
    EXPECT_EQ(onPanel.button, nullptr);
    EXPECT_EQ(HitTestHud(h.w.scene(), {1, 1}).object->name(), "Own");
    // The panel reaches 2 from the centre and the button behind it 3, so 2.5 meets only the
    // button.
    EXPECT_EQ(HitTestHud(h.w.scene(), {2.5f, 2.5f}).object->name(), "Under") << "outside the panel";
    image->SetEnabled(false);
    EXPECT_EQ(HitTestHud(h.w.scene(), {-1, -1}).object->name(), "Under") << "a panel not drawn blocks nothing";
}

TEST(HitTest, FollowsTheItemsTransform) {
    HudScene h;
    Button& b = h.button("Tall", {2, 0, 0}, {1, 1});
    // Three times as tall, the 1 by 1 picture reaches y 1.5, so 1.4 is inside. After the quarter
    // turn it reaches x 2 + 1.5 = 3.5, so 3.4 is inside instead.
    b.gameObject().transform().SetLocalScale({1, 3, 1});
    EXPECT_TRUE(HitTestHud(h.w.scene(), {2, 1.4f}));
    b.gameObject().transform().SetLocalEulerAngles({0, 0, 90});   // now 3 wide, 1 tall
    EXPECT_FALSE(HitTestHud(h.w.scene(), {2, 1.4f}));
    EXPECT_TRUE(HitTestHud(h.w.scene(), {3.4f, 0}));
    b.size = {0.2f, 0.2f};   // an explicit hit area wins over the picture
    EXPECT_FALSE(HitTestHud(h.w.scene(), {3.4f, 0}));
}

TEST(HitTest, DeeperCameraIsAskedFirst) {
    HudScene h;
    h.button("Lower", {0, 0, 0}, {4, 4});
    // A second HUD, drawn on top by a deeper camera, far away from the first.
    SceneObject& popup = h.w.make("Popup");
    popup.AddComponent<Canvas>();
    popup.transform().SetLocalPosition({100, 0, 0});
    SceneObject& cam = h.w.make("PopupCamera", &popup);
    // Relative to the popup, so this camera stands at x 100. The same HUD point (0, 0) therefore
    // means world x 100 for it and world x 0 for the first camera, whose depth is 1.
    cam.transform().SetLocalPosition({0, 0, -10});
    auto* c = cam.AddComponent<Camera>();
    c->orthographic = true;
    c->depth = 5;
    h.button("Dialog", {0, 0, 0}, {2, 2}, &popup);

    EXPECT_EQ(HitTestHud(h.w.scene(), {0, 0}).object->name(), "Dialog");
    // The dialog reaches 1 from its centre and the lower button 2, so the point misses the first
    // and the search goes on to the next camera.
    EXPECT_EQ(HitTestHud(h.w.scene(), {1.5f, 1.5f}).object->name(), "Lower") << "nothing of the top camera there";
    c->SetEnabled(false);
    EXPECT_EQ(HitTestHud(h.w.scene(), {0, 0}).object->name(), "Lower");
}

TEST(HitTest, WorldObjectsAndPerspectiveCamerasTakeNoTouches) {
    // A bare world instead of HudScene: no canvas stands above the button, and the camera's
    // orthographic flag is not set.
    TestWorld w;
    SceneObject& cam = w.make("Main");
    cam.AddComponent<Camera>();
    SceneObject& b = w.make("LooseButton");
    b.transform().SetLocalPosition({0, 0, 5});
    b.AddComponent<Button>();
    EXPECT_FALSE(HitTestHud(w.scene(), {0, 0}));
}

TEST(HitTest, FindsInputFields) {
    HudScene h;
    SceneObject& f = h.w.make("Name", h.canvas);
    f.AddComponent<InputField>()->size = {4, 1};
    // The field needs no picture, as its own size of 4 by 1 is the hit area. The point is just
    // inside the corner at (2, 0.5).
    const HudHit hit = HitTestHud(h.w.scene(), {1.9f, 0.4f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.field, f.GetComponent<InputField>());
    EXPECT_EQ(hit.button, nullptr);
}

}  // namespace
}  // namespace rm::test
