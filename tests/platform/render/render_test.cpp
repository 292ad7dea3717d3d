/*
 * Draws small scenes and judges them by the pixels read back and by the counts the renderer
 * returns. Most tests fill a TestWorld through the helpers below, call Draw, then look at single
 * pixels with At or at regions with Count; a change to the scene shows up after the next Draw.
 * Colours are mostly tested by thresholds and counts by lower bounds, so that small differences
 * between drivers do not matter. Tests that depend on shadows or fog set them in the renderer's
 * settings first. The OpenGL ES test builds its own window and renderers instead of using the
 * fixture's.
 */
#include <gtest/gtest.h>

#include "platform/hud/hud_items.h"
#include "platform/render/demo_ads.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

// The middle of the picture. Pixel y grows downwards, so kCy - 15 lies above the centre.
constexpr int kCx = GlTest::kWidth / 2, kCy = GlTest::kHeight / 2;

bool Reddish(const Rgb& c) { return c.reddish(); }
bool NotBlack(const Rgb& c) { return !c.black(); }
bool White(const Rgb& c) { return c.white(); }

// Unturned, the camera looks along +z, which is why the tests put it at a negative z with the
// scene near the origin. Angles are in degrees. The component is returned so that a test can
// change its depth, background or lens.
Camera& AddCamera(TestWorld& w, const char* name, Vec3 at, Vec3 euler = {0, 0, 0}) {
    SceneObject& o = w.make(name);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    return *o.AddComponent<Camera>();
}

// The name need not be unique, but a test that fetches the object again with find relies on it.
// Position is local to the parent, if one is given.
MeshRenderer& AddMesh(TestWorld& w, const char* name, const char* shape, Vec3 at, Color color,
                      SceneObject* parent = nullptr) {
    SceneObject& o = w.make(name, parent);
    o.transform().SetLocalPosition(at);
    auto* mr = o.AddComponent<MeshRenderer>();
    mr->mesh = shape;
    mr->SetColor(color);
    return *mr;
}

// A HUD: canvas, orthographic camera at z -10, black background.
SceneObject& AddHud(TestWorld& w, bool clear = true, float depth = 1) {
    SceneObject& canvas = w.make("HUD");
    canvas.AddComponent<Canvas>();
    SceneObject& cam = w.make("HudCamera", &canvas);
    // Ten units back and looking along +z, so items at z 0 on the canvas lie in front of the
    // camera.
    cam.transform().SetLocalPosition({0, 0, -10});
    auto* c = cam.AddComponent<Camera>();
    c->orthographic = true;
    c->depth = depth;
    // With clear false, what earlier cameras drew stays behind the HUD; with true, the black
    // background hides it, and each lit pixel then comes from a HUD item.
    c->clearColor = clear;
    c->background = Color::Black();
    // The canvas is returned, not the camera, because HUD items are made as its children.
    return canvas;
}

using RenderTest = GlTest;

// One box seen in the middle, then moved aside, then behind the camera.
TEST_F(RenderTest, RedBoxShowsWhereTheCameraLooksAndNowhereElse) {
    TestWorld w;
    Camera& cam = AddCamera(w, "Main", {0, 0, -5});
    AddMesh(w, "Box", "box", {0, 0, 0}, Color::Red());
    const RenderStats s = Draw(w.scene());
    EXPECT_TRUE(At(kCx, kCy).reddish()) << At(kCx, kCy).r << "," << At(kCx, kCy).g << "," << At(kCx, kCy).b;
    EXPECT_FALSE(At(2, 2).reddish()) << "the corners show sky";
    EXPECT_FALSE(At(kCx, 2).reddish());
    EXPECT_EQ(s.instances, 1);

    // Box to the camera's right: it shows right of centre (x is right in the scene's axes).
    w.find("Box")->transform().SetLocalPosition({1.5f, 0, 0});
    Draw(w.scene());
    // Ten columns either side of the centre are left out, so the box's edge cannot decide the
    // result.
    EXPECT_GT(Count(Reddish, kCx + 10, 0, kWidth, kHeight), 100);
    EXPECT_EQ(Count(Reddish, 0, 0, kCx - 10, kHeight), 0);

    // Half a turn about the vertical axis puts the box behind the camera, where it must count as
    // culled and no longer as an instance.
    cam.gameObject().transform().SetLocalEulerAngles({0, 180, 0});
    const RenderStats away = Draw(w.scene());
    EXPECT_EQ(Count(Reddish), 0) << "turned away, the camera sees no red at all";
    EXPECT_EQ(away.instances, 0);
    EXPECT_EQ(away.culled, 1);
}

// A camera is off when its component, its object or a parent is off. Then even the sky is missing
// and the whole frame stays black.
TEST_F(RenderTest, SwitchedOffCameraDrawsNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas capture nothing.
        void (*off)(Camera&);
    };
    const Case cases[] = {
        {"object switched off", [](Camera& c) { c.gameObject().SetActive(false); }},
        {"camera disabled", [](Camera& c) { c.SetEnabled(false); }},
        {"parent switched off", [](Camera& c) { c.gameObject().transform().parent()->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        TestWorld w;
        SceneObject& rig = w.make("Rig");
        Camera& cam = AddCamera(w, "Main", {0, 0, -5});
        // The camera hangs under a rig so that the last case has a parent to switch off.
        cam.gameObject().transform().SetParent(&rig.transform());
        AddMesh(w, "Box", "box", {0, 0, 0}, Color::Red());
        c.off(cam);
        const RenderStats s = Draw(w.scene());
        EXPECT_EQ(Count(NotBlack), 0) << c.what;
        EXPECT_EQ(s.cameras, 0) << c.what;
    }
}

TEST_F(RenderTest, DeeperCameraDrawsOnTop) {
    // Both orders are tried: with one alone, drawing cameras in the order they were made could
    // pass by luck.
    for (bool greenDeeper : {true, false}) {
        TestWorld w;
        Camera& a = AddCamera(w, "RedCam", {0, 0, -5});
        AddMesh(w, "Red", "box", {0, 0, 0}, Color::Red());
        // The second pair stands 100 units to the side, so each camera sees its own box and the
        // centre pixel tells which was drawn last.
        Camera& b = AddCamera(w, "GreenCam", {100, 0, -5});
        AddMesh(w, "Green", "box", {100, 0, 0}, {0, 1, 0, 1});
        a.depth = greenDeeper ? 0 : 2;
        b.depth = greenDeeper ? 2 : 0;
        a.clearColor = b.clearColor = false;   // the later camera draws over the earlier
        Draw(w.scene());
        const Rgb c = At(kCx, kCy);
        EXPECT_EQ(c.greenish(), greenDeeper) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(c.reddish(), !greenDeeper);
    }
}

TEST_F(RenderTest, HudTextAppearsAnchoredOnItsObject) {
    TestWorld w;
    SceneObject& hud = AddHud(w);
    SceneObject& label = w.make("TimerText", &hud);
    auto* text = label.AddComponent<TextMesh>();
    text->size = 3;
    text->text = "";
    Draw(w.scene());
    // Empty text must draw nothing, which also shows that the white counted next comes from the
    // digits.
    EXPECT_EQ(Count(White), 0);

    text->text = "88";
    Draw(w.scene());
    const int centred = Count(White);
    EXPECT_GT(centred, 80) << "the text shows";
    EXPECT_GT(Count(White, 0, 0, kCx, kHeight), 40) << "centred: on both sides";
    EXPECT_GT(Count(White, kCx, 0, kWidth, kHeight), 40);

    text->anchor = "left";
    Draw(w.scene());
    // The column beside the centre is left out and two stray pixels are allowed, as a glyph's
    // smoothed edge may spill slightly over the anchor.
    EXPECT_LT(Count(White, 0, 0, kCx - 1, kHeight), 3) << "anchored left: it starts at the object";

    // Hiding the text's renderer hides the text.
    label.AddComponent<MeshRenderer>()->SetEnabled(false);
    // The MeshRenderer has no shape of its own here; it acts as the visibility switch for the
    // TextMesh on the same object.
    Draw(w.scene());
    EXPECT_EQ(Count(White), 0);
}

TEST_F(RenderTest, ClippedSpriteShowsOnlyItsClipRegion) {
    TestWorld w;
    SceneObject& hud = AddHud(w);
    auto* sprite = w.make("Bar", &hud).AddComponent<ClippedSprite>();
    sprite->size = {8, 8};   // 72 of the 90 pixels high
    // The arguments are x, y, width and height as fractions of the sprite, counted from its bottom
    // left. This keeps the left half: the sprite reaches 36 pixels either side of the centre, so
    // kCx - 15 is inside and kCx + 15 is cut away.
    sprite->SetClipRect(0, 0, 0.5f, 1);
    Draw(w.scene());
    EXPECT_TRUE(At(kCx - 15, kCy).white());
    EXPECT_TRUE(At(kCx - 15, kCy - 30).white());
    EXPECT_TRUE(At(kCx + 15, kCy).black());

    sprite->SetClipRect(0.5f, 0.5f, 0.5f, 0.5f);   // the top-right quarter
    Draw(w.scene());
    EXPECT_TRUE(At(kCx + 15, kCy - 15).white());
    EXPECT_TRUE(At(kCx - 15, kCy - 15).black());
    EXPECT_TRUE(At(kCx + 15, kCy + 15).black());

    // Zero width is a valid clip, as for a bar that has run out, and must not leave a sliver or
    // fall back to the whole sprite.
    sprite->SetClipRect(0, 0, 0, 1);
    Draw(w.scene());
    EXPECT_EQ(Count(NotBlack), 0) << "an empty bar shows nothing";
}

TEST_F(RenderTest, ImageFillsFromTheLeft) {
    TestWorld w;
    SceneObject& hud = AddHud(w);
    auto* img = w.make("Health", &hud).AddComponent<Image>();
    img->size = {8, 8};
    // The image is 72 pixels wide and starts at kCx - 36. A quarter is 18 pixels, so the fill ends
    // at kCx - 18: the sample at kCx - 25 is lit and the one at kCx - 10 is not.
    img->fillAmount = 0.25f;
    Draw(w.scene());
    EXPECT_TRUE(At(kCx - 25, kCy).white());
    EXPECT_TRUE(At(kCx - 10, kCy).black());
}

// Brightness across a row of a checker quad that fills the view.
std::vector<int> CheckerRow(GlTest& t, TestWorld& w) {
    // Draws afresh on each call, so a changed material shows in the row. The sample columns are
    // fixed, so rows from two calls can be compared entry by entry.
    t.Draw(w.scene());
    std::vector<int> row;
    for (int x = 20; x < GlTest::kWidth - 20; x += 4) row.push_back(t.At(x, GlTest::kHeight / 2).luminance());
    return row;
}

TEST_F(RenderTest, ScrollingTextureOffsetMovesThePattern) {
    TestWorld w;
    AddCamera(w, "Main", {0, 0, -1});
    MeshRenderer& mr = AddMesh(w, "Screen", "quad", {0, 0, 0}, Color::White());
    mr.gameObject().transform().SetLocalScale({4, 4, 1});
    mr.material().texture = "checker";
    const std::vector<int> before = CheckerRow(*this, w);
    // One check of the eight across the picture: light and dark swap everywhere.
    mr.material().textureOffset = {0.125f, 0};
    const std::vector<int> after = CheckerRow(*this, w);
    // Two separate measures: contrasted wants a clear change, swapped a crossing of mid grey.
    // Going from 200 to 60 counts for both, from 120 to 135 for swapped alone.
    int swapped = 0, contrasted = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (std::abs(before[i] - after[i]) > 40) ++contrasted;
        if ((before[i] > 128) != (after[i] > 128)) ++swapped;
    }
    // Two thirds, not all, because samples on the border between two checks are a blend and may
    // hardly change.
    EXPECT_GT(contrasted, static_cast<int>(before.size()) * 2 / 3);
    EXPECT_GT(swapped, static_cast<int>(before.size()) * 2 / 3);

    mr.material().textureOffset = {1.0f, 0};   // a whole picture on: as at the start
    // An exact match is fair here: the texture repeats, so a shift of 1 lands on the same texels.
    EXPECT_EQ(CheckerRow(*this, w), before);
}

TEST_F(RenderTest, SeeThroughColoursBlend) {
    TestWorld w;
    // With black behind, red can come from the box and green from the glass, but neither from the
    // sky.
    AddCamera(w, "Main", {0, 0, -5}).background = Color::Black();
    AddMesh(w, "Red", "box", {0, 0, 2}, Color::Red());
    // The glass at z 0 is nearer the camera than the box at z 2, and its alpha of 0.5 lets about
    // half the box through. Were the glass drawn first and written to depth, the red behind it
    // would be lost.
    AddMesh(w, "Glass", "quad", {0, 0, 0}, {0, 1, 0, 0.5f}).gameObject().transform().SetLocalScale({3, 3, 1});
    Draw(w.scene());
    const Rgb c = At(kCx, kCy);
    EXPECT_GT(c.r, 40) << "red shows through";
    EXPECT_GT(c.g, 60) << "green lies over it";
}

TEST_F(RenderTest, EveryShapeDrawsAndDrawsAreInstanced) {
    TestWorld w;
    AddCamera(w, "Main", {0, 2, -30});
    for (const char* shape : {"box", "sphere", "cylinder", "capsule", "ramp"}) {
        for (int i = 0; i < 40; ++i) {
            // Ten columns two units apart, four rows deep. For i = 23, x is 3 * 2 - 9 = -3 and z
            // is 2 * 2 = 4. Each shape uses the same forty places; the test is about counts, so
            // the overlap does no harm.
            MeshRenderer& m = AddMesh(w, shape, shape, {static_cast<float>(i % 10) * 2 - 9, 0, static_cast<float>(i / 10) * 2},
                                      Color::Red());
            (void)m;
        }
    }
    const RenderStats s = Draw(w.scene());
    // Five shapes of forty each. Without instancing that would take 200 draw calls instead of the
    // six allowed below.
    EXPECT_EQ(s.instances, 200);
    EXPECT_LE(s.drawCalls, 5 + 1) << "one call per shape, plus the sky";
    EXPECT_GT(Count(Reddish), 150);
}

TEST_F(RenderTest, UnknownShapeDrawsNothingAndDoesNotStopTheFrame) {
    TestWorld w;
    AddCamera(w, "Main", {0, 0, -5});
    AddMesh(w, "Teapot", "teapot", {0, 0, 0}, Color::Red());
    AddMesh(w, "Box", "box", {2, 0, 0}, Color::Red());
    const RenderStats s = Draw(w.scene());
    // The box alone is counted: an unknown shape name is left out of the statistics, and the
    // objects after it are still drawn.
    EXPECT_EQ(s.instances, 1);
}

TEST_F(RenderTest, HudDrawsOverTheWorldAndDisabledCanvasHidesIt) {
    TestWorld w;
    AddCamera(w, "Main", {0, 0, -5});
    AddMesh(w, "Box", "box", {0, 0, 0}, Color::Red());
    // Without clearing, so the world camera's picture stays under the HUD.
    SceneObject& hud = AddHud(w, false);
    auto* img = w.make("Panel", &hud).AddComponent<Image>();
    // About 7 pixels a side at 9 pixels a unit, small enough for the red box to show round it.
    img->size = {0.8f, 0.8f};
    img->color = {0, 1, 0, 1};
    Draw(w.scene());
    EXPECT_TRUE(At(kCx, kCy).greenish());
    EXPECT_GT(Count(Reddish), 0) << "the box shows round the panel";

    // The canvas component is switched off, not its object, and that alone must hide the panel
    // without touching the world's picture.
    hud.GetComponent<Canvas>()->SetEnabled(false);
    Draw(w.scene());
    EXPECT_TRUE(At(kCx, kCy).reddish());
}

TEST_F(RenderTest, HudItemsOffToTheSideAreOffScreen) {
    TestWorld w;
    SceneObject& hud = AddHud(w);
    // At x = 16 a panel 6 wide covers 13 to 19, so its nearest edge is 117 pixels from the centre.
    // Items out of view must stay there and not be pulled back to the screen's edge.
    for (float x : {-20.0f, -16.0f, 16.0f, 20.0f}) {
        SceneObject& panel = w.make("Panel", &hud);
        panel.transform().SetLocalPosition({x, 0, 0});
        panel.AddComponent<Image>()->size = {6, 6};
    }
    Draw(w.scene());
    EXPECT_EQ(Count(NotBlack), 0);
}

TEST_F(RenderTest, NoSceneOrNoCameraClearsToBlack) {
    // The renderer is called directly with a null scene, so the pixels have to be read back by
    // hand before Count can see this frame.
    renderer().Render(nullptr, {kWidth, kHeight});
    pixels_ = ReadPixels({kWidth, kHeight});
    EXPECT_EQ(Count(NotBlack), 0);
    TestWorld w;
    // A mesh without a camera: there is something to draw but nobody looking, and the frame must
    // still be cleared.
    AddMesh(w, "Box", "box", {0, 0, 0}, Color::Red());
    Draw(w.scene());
    EXPECT_EQ(Count(NotBlack), 0);
}

TEST_F(RenderTest, ShadowsDarkenTheGroundUnderABox) {
    TestWorld w;
    // Pitched 90 degrees, the view has +x on the right, so the shadow falls to the left of the
    // picture.
    Camera& cam = AddCamera(w, "Main", {0, 12, 0}, {90, 0, 0});   // straight down
    cam.fieldOfView = 70;
    AddMesh(w, "Ground", "plane", {0, 0, 0}, Color::White());
    MeshRenderer& box = AddMesh(w, "Box", "box", {0, 1.5f, 0}, Color::White());
    // Three units high and centred at y 1.5, the box stands exactly on the ground.
    box.gameObject().transform().SetLocalScale({1, 3, 1});
    renderer().settings().shadows = true;
    // The vector points towards the sun, here 45 degrees up, so a box 3 high throws its shadow 3
    // units sideways, from its far side at x -0.5 out to -3.5. Moving the sun, box or camera also
    // moves the shadow relative to the pixels sampled below.
    renderer().settings().sunDirection = {0.7f, 0.7f, 0.0f};   // low from +x: the shadow falls to -x
    Draw(w.scene());
    const int shadowSide = At(kCx - 18, kCy).luminance();
    const int sunnySide = At(kCx + 18, kCy).luminance();
    // Both samples lie on the same white ground at equal distances from the box; a gap of more
    // than 30 cannot be put down to rounding.
    EXPECT_LT(shadowSide + 30, sunnySide) << "shadow " << shadowSide << " vs sun " << sunnySide;
}

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

TEST_F(RenderTest, DemoStreetLoadsAndStaysWithinItsDrawBudget) {
    TestWorld w;
    ASSERT_TRUE(w.load("tests/scenes/render/demo.json", 0));
    // The world runs one frame before it is drawn.
    w.frame();
    renderer().settings().shadows = true;
    const RenderStats s = Draw(w.scene());
    EXPECT_EQ(s.cameras, 2);
    EXPECT_GT(s.instances, 100);
    EXPECT_GT(s.hudItems, 15);
    // Over 100 instances in fewer than 40 calls holds only while equal shapes are drawn together;
    // a change that splits the batches shows up here.
    EXPECT_LT(s.drawCalls, 40);
    EXPECT_FALSE(At(kCx, kCy).black());
}

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

// The same shaders on OpenGL ES 3.0, as phones run them.
TEST(GlesContext, ShadersBuildAndDraw) {
    // Set before the window exists, and without replacing a value given from outside.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig c;
    c.width = 64;
    c.height = 36;
    c.hidden = true;
    c.gles = true;
    std::string why;
    auto window = GlWindow::Create(c, why);
    // Desktop drivers may lack OpenGL ES, which is no fault of the shaders, so the test is
    // skipped.
    if (!window) GTEST_SKIP() << "no OpenGL ES context: " << why;
    EXPECT_TRUE(window->gles());
    // Both presets' shaders, the low one through its smaller 3D view.
    for (Quality q : {Quality::High, Quality::Low}) {
        // Takes the preset outright, so the low one keeps its reduced render scale and cheaper
        // lighting whatever driver runs the test.
        auto renderer = Renderer::CreateWithPreset(true, why, q, PresetFor(q));
        ASSERT_TRUE(renderer) << QualityName(q) << ": " << why;
        TestWorld w;
        SceneObject& cam = w.make("Main");
        cam.transform().SetLocalPosition({0, 0, -5});
        cam.AddComponent<Camera>();
        w.make("Box").AddComponent<MeshRenderer>()->SetColor(Color::Red());
        renderer->Render(&w.scene(), {64, 36});
        const std::vector<unsigned char> px = ReadPixels({64, 36});
        // Row 18, column 32 of a picture 64 wide, four bytes a pixel: (18 * 64 + 32) * 4 = 4736,
        // the red byte of the centre pixel.
        const std::size_t centre = (18 * 64 + 32) * 4;
        EXPECT_GT(px[centre], 90) << QualityName(q);
        // Green must be under half of red, so a white or grey centre fails even when its red is
        // bright enough.
        EXPECT_LT(px[centre + 1] * 2, px[centre]) << QualityName(q);
    }
    // Each renderer ended with its turn of the loop, so nothing still uses the context when the
    // window closes.
    window.reset();
}

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

TEST_F(RenderTest, DemoAdvertsShowOverTheGame) {
    TestWorld w;
    // The empty HUD clears the frame to black, so whatever is lit afterwards belongs to the
    // adverts.
    AddHud(w);
    DemoAds ads(nullptr);
    ads.Initialize();
    ads.ShowBanner();
    RenderStats stats = renderer().Render(&w.scene(), {kWidth, kHeight});
    // Adverts are drawn onto the finished frame. Called before Render, they would be wiped by its
    // clear; the pixels are therefore read after both.
    ads.Draw(renderer(), {kWidth, kHeight}, stats);
    pixels_ = ReadPixels({kWidth, kHeight});
    // The bottom 12 rows without 40 columns at either side, so the strip need not reach the
    // window's corners.
    EXPECT_GT(Count(NotBlack, 40, kHeight - 12, kWidth - 40, kHeight), 300) << "a strip along the bottom";
    EXPECT_EQ(Count(NotBlack, 0, 0, kWidth, kHeight / 2), 0);

    ads.ShowInterstitial();
    // The frame is drawn again first, which removes the earlier adverts, so the bright centre has
    // to come from this Draw.
    renderer().Render(&w.scene(), {kWidth, kHeight});
    ads.Draw(renderer(), {kWidth, kHeight}, stats);
    pixels_ = ReadPixels({kWidth, kHeight});
    EXPECT_GT(At(kCx, kCy).luminance(), 180) << "the interstitial's panel covers the middle";
}

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

TEST_F(RenderTest, TextInTheWorldShowsThroughAPerspectiveCamera) {
    TestWorld w;
    AddCamera(w, "Main", {0, 0, -4}).background = Color::Black();
    // Fog would tint the letters with distance, and they might no longer count as white.
    renderer().settings().fogDensity = 0;
    auto* tag = w.make("Tag").AddComponent<TextMesh>();
    tag->text = "GO";
    tag->size = 1.5f;
    Draw(w.scene());
    EXPECT_GT(Count(White), 60);
    // The camera at z -4 looks along +z, so z -10 is 6 units behind it. A projection that ignored
    // this could show the text mirrored in front.
    w.find("Tag")->transform().SetLocalPosition({0, 0, -10});   // behind the camera
    Draw(w.scene());
    EXPECT_EQ(Count(White), 0);
}

TEST_F(RenderTest, InputFieldShowsWhatWasTyped) {
    TestWorld w;
    SceneObject& hud = AddHud(w);
    auto* field = w.make("Name", &hud).AddComponent<InputField>();
    field->size = {12, 3};
    field->textSize = 2;
    field->color = Color::Black();            // an invisible box: only the text shows
    field->textColor = Color::White();
    Draw(w.scene());
    EXPECT_EQ(Count(White), 0);
    // The field takes the focus before the text is typed into it.
    field->Focus();
    field->Type("Ada");
    Draw(w.scene());
    // The field is 12 units wide, so its left edge lies 54 pixels left of the centre. Text that
    // began at the middle would leave this half empty.
    EXPECT_GT(Count(White, 0, 0, kCx, kHeight), 60) << "typed text starts at the left of the field";
}

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

// Lane paint, even where distance has mixed it with the asphalt round it.
bool Yellowish(const Rgb& c) { return c.r > 120 && c.r - c.b > 40; }

// Looking down a long road from a driver's height and at an angle, the lane
// lines far ahead stay lines instead of fading into the asphalt.
TEST_F(RenderTest, RoadMarkingsSurviveAGrazingView) {
    TestWorld w;
    // At 1.4 units above the road and pitched 4 degrees down, the horizon sits a little above the
    // middle of the picture. The turn of 35 degrees makes the lines run slantwise, which is hard
    // on texture filtering.
    Camera& cam = AddCamera(w, "Driver", {-1.2f, 1.4f, 4}, {4, 35, 0});
    // Far enough that the clip plane does not cut off the distant road this test is about.
    cam.farClip = 600;
    renderer().settings().fogDensity = 0;
    MeshRenderer& road = AddMesh(w, "Road", "plane", {0, 0, 60}, Color::White());
    road.gameObject().transform().SetLocalScale({1.1f, 1, 26});
    road.material().texture = "road";
    // Repeats the markings 21 times along the length, as one copy stretched over the whole road
    // would not give the fine distant detail.
    road.material().textureScale = {1, 21};
    Draw(w.scene());
    // The far road: the rows just below the horizon.
    EXPECT_GT(Count(Yellowish, 0, kCy - 6, kWidth, kCy + 7), 10) << "the centre line shows far ahead";
}

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

// A held button sinks and darkens, a disabled one fades; the picture on it
// (a child) goes along with it.
TEST_F(RenderTest, ButtonsShowWhetherTheyAreHeldOrOutOfPlay) {
    // LetGo differs from Released in having been pressed before: it must look the same again, with
    // nothing left of the held state.
    enum class State { Released, Held, Disabled, LetGo };
    // Brightness is given as ranges, so the exact shade of a held or faded button can be tuned
    // without touching the test. The held and disabled ranges do not overlap, so the two looks
    // stay distinct.
    struct Case {
        State state;
        bool edgeShows;          // a pixel just inside the released button's edge
        int plateMin, plateMax;  // the button's own white, as luminance
        int iconMin, iconMax;    // the red of the icon on it
    };
    const Case cases[] = {
        {State::Released, true, 240, 255, 240, 255},
        {State::Held, false, 150, 200, 150, 200},
        {State::Disabled, true, 40, 110, 80, 130},
        {State::LetGo, true, 240, 255, 240, 255},
    };
    for (const Case& c : cases) {
        TestWorld w;
        // On black, a faded item simply reads darker, which is what the disabled ranges measure.
        SceneObject& hud = AddHud(w);
        SceneObject& ok = w.make("Ok", &hud);
        ok.AddComponent<Image>()->size = {4, 4};   // 36 pixels a side
        auto* button = ok.AddComponent<Button>();
        SceneObject& icon = w.make("Icon", &ok);
        // Slightly nearer to the camera than the button, so the icon lies on top of it.
        icon.transform().SetLocalPosition({0, 0, -0.05f});
        auto* mark = icon.AddComponent<Image>();
        mark->size = {1, 1};
        mark->color = Color::Red();
        switch (c.state) {
            case State::Released: break;
            case State::Held: button->Press(); break;
            case State::Disabled: button->SetEnabled(false); break;
            case State::LetGo: button->Press(); button->Release(); break;
        }
        Draw(w.scene());
        // Names the case in a failure message: 0 released, 1 held, 2 disabled, 3 let go.
        const int label = static_cast<int>(c.state);
        // The button reaches 18 pixels from the centre, so this pixel is just inside its right
        // edge. A held button shrinks enough to uncover the black there.
        EXPECT_EQ(!At(kCx + 17, kCy).black(), c.edgeShows) << label;
        // Clear of the icon, which reaches under 5 pixels from the centre, and still on the button
        // when it has shrunk.
        const int plate = At(kCx - 12, kCy - 12).luminance();
        EXPECT_GE(plate, c.plateMin) << label;
        EXPECT_LE(plate, c.plateMax) << label;
        const Rgb centre = At(kCx, kCy);
        EXPECT_TRUE(centre.reddish()) << label << ": " << centre.r << "," << centre.g << "," << centre.b;
        // The icon is a separate child image, so its range shows that the button's state carries
        // over to its children.
        EXPECT_GE(centre.r, c.iconMin) << label;
        EXPECT_LE(centre.r, c.iconMax) << label;
    }
}

}  // namespace
}  // namespace rm::test
