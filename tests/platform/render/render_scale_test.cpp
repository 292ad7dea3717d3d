// The 3D view drawn at part of the screen's resolution: the HUD stays at the
// screen's own size, so a button is hit exactly where it shows; the low
// preset's smaller, cheaper frame still shows the level as high does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/state/game_manager.h"
#include "platform/hud/button.h"
#include "platform/hud/canvas.h"
#include "platform/hud/hit_test.h"
#include "platform/hud/hud_items.h"
#include "platform/hud/hud_space.h"
#include "platform/render/render_scale.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

using Control = RenderScaleControl;

// Frames of one duration, fed in turn; the scale after each.
std::vector<float> Feed(Control& c, float seconds, int frames) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) seen.push_back(c.Update(seconds));
    return seen;
}

int Changes(const std::vector<float>& scales, float from) {
    int n = 0;
    for (float s : scales) n += s != from, from = s;
    return n;
}

TEST(RenderScaleControl, SlowFramesStepDownFastOnesBackUpEachAfterSettling) {
    const float slow = 1.0f / 20, fast = 1.0f / 60, steady = 1.0f / 35, hitch = 0.5f;
    struct Case {
        const char* what;
        Control::Limits limits;
        float seconds;
        int frames;
        float expected;
    };
    const Case cases[] = {
        {"slow frames not yet long enough", {0.8f, 0.5f, 1.0f}, slow, Control::kFramesBeforeDown - 1, 0.8f},
        {"slow frames step down once", {0.8f, 0.5f, 1.0f}, slow, Control::kFramesBeforeDown, 0.7f},
        {"and on, never under the lowest", {0.8f, 0.5f, 1.0f}, slow, Control::kFramesBeforeDown * 10, 0.5f},
        {"fast frames wait longer to step up", {0.6f, 0.5f, 1.0f}, fast, Control::kFramesBeforeUp - 1, 0.6f},
        {"fast frames step up", {0.6f, 0.5f, 1.0f}, fast, Control::kFramesBeforeUp, 0.7f},
        {"never over the highest", {0.6f, 0.5f, 0.8f}, fast, Control::kFramesBeforeUp * 10, 0.8f},
        {"frames between the two leave it be", {0.7f, 0.5f, 1.0f}, steady, 1000, 0.7f},
        {"stalls of a load are not the drawing", {0.7f, 0.5f, 1.0f}, hitch, 1000, 0.7f},
        {"a start outside the limits is brought in", {2.0f, 0.5f, 0.9f}, steady, 1, 0.9f},
    };
    for (const Case& c : cases) {
        Control control(c.limits);
        Feed(control, c.seconds, c.frames);
        EXPECT_NEAR(control.scale(), c.expected, 1e-5f) << c.what;
    }
}

TEST(RenderScaleControl, AWobblingFrameTimeSettlesWithoutPumping) {
    // A frame time that wobbles frame to frame, and a cost that follows the
    // pixels drawn: from either side the scale walks to where the frames fit
    // and stays there.
    struct Case {
        float fullScreenSeconds;   // a frame's cost at scale 1
        float start, settles;
    };
    const Case cases[] = {
        {0.045f, 0.5f, 0.7f},   // a fast machine climbs: 11 ms at 0.5, 22 ms at 0.7
        {0.100f, 0.7f, 0.5f},   // a slow one comes down: 49 ms at 0.7, 25 ms at 0.5
    };
    for (const Case& c : cases) {
        Control control({c.start, 0.5f, 1.0f});
        std::vector<float> scales;
        for (int i = 0; i < 3000; ++i) {
            const float s = control.scale();
            scales.push_back(control.Update(c.fullScreenSeconds * s * s * (i % 2 ? 1.15f : 0.85f)));
        }
        EXPECT_NEAR(control.scale(), c.settles, 1e-5f) << c.fullScreenSeconds;
        EXPECT_EQ(Changes(scales, c.start), 2) << c.fullScreenSeconds << ": one step at a time, then still";
        for (std::size_t i = 1; i < scales.size(); ++i) {
            if (scales[i] == scales[i - 1]) continue;
            for (std::size_t j = i + 1; j < std::min(scales.size(), i + Control::kFramesBeforeDown); ++j) {
                EXPECT_EQ(scales[j], scales[i]) << "changed again at frame " << j;
            }
        }
    }
}

class RenderScaleTest : public GlTest {
public:
    void TearDown() override {
        if (renderer_) renderer_->SetRenderScale(1.0f);
    }

    struct Box {
        int x0 = GlTest::kWidth, y0 = GlTest::kHeight, x1 = -1, y1 = -1;   // inclusive, top-left origin
        bool empty() const { return x1 < x0; }
    };
    Box Where(bool (*test)(const Rgb&)) const {
        Box b;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (test(At(x, y))) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x);
                    b.y1 = std::max(b.y1, y);
                }
        return b;
    }
};

bool Greenish(const Rgb& c) { return c.greenish(); }
bool Reddish(const Rgb& c) { return c.reddish(); }

Button* HitAt(Scene& scene, int x, int y) {
    const Vec2 screen(GlTest::kWidth, GlTest::kHeight);
    return HitTestHud(scene, ScreenToHud({x + 0.5f, y + 0.5f}, screen)).button;
}

TEST_F(RenderScaleTest, HudButtonsAreHitWhereTheyShowWhateverTheScale) {
    TestWorld w;
    // A red world behind: a box filling the view of a perspective camera.
    SceneObject& eye = w.make("Main");
    eye.transform().SetLocalPosition({0, 0, -3});
    eye.AddComponent<Camera>();
    SceneObject& wall = w.make("Wall");
    wall.transform().SetLocalScale({20, 20, 1});
    auto* mr = wall.AddComponent<MeshRenderer>();
    mr->mesh = "box";
    mr->SetColor(Color::Red());
    SceneObject& canvas = w.make("HUD");
    canvas.AddComponent<Canvas>();
    SceneObject& hudEye = w.make("HudCamera", &canvas);
    hudEye.transform().SetLocalPosition({0, 0, -10});
    auto* hc = hudEye.AddComponent<Camera>();
    hc->orthographic = true;
    hc->depth = 1;
    hc->clearColor = false;
    // Off centre and of odd size, so a half-size view could not land it by luck.
    SceneObject& go = w.make("Go", &canvas);
    go.transform().SetLocalPosition({4.3f, -2.1f, 0});
    auto* img = go.AddComponent<Image>();
    img->size = {2.7f, 1.3f};
    img->color = {0, 1, 0, 1};
    auto* button = go.AddComponent<Button>();

    renderer().SetRenderScale(1.0f);
    Draw(w.scene());
    const Box full = Where(Greenish);
    ASSERT_FALSE(full.empty());

    for (float scale : {0.5f, 0.6f, 0.35f}) {
        renderer().SetRenderScale(scale);
        EXPECT_EQ(renderer().renderScale(), scale);
        Draw(w.scene());
        EXPECT_GT(Count(Reddish), kWidth * kHeight / 2) << scale << ": the world is drawn and stretched to the screen";
        const Box seen = Where(Greenish);
        EXPECT_EQ(seen.x0, full.x0) << scale;
        EXPECT_EQ(seen.y0, full.y0) << scale;
        EXPECT_EQ(seen.x1, full.x1) << scale;
        EXPECT_EQ(seen.y1, full.y1) << scale;
        // Every drawn corner takes the touch; a pixel beyond each edge does not.
        for (int x : {seen.x0, seen.x1})
            for (int y : {seen.y0, seen.y1}) EXPECT_EQ(HitAt(w.scene(), x, y), button) << scale << " at " << x << "," << y;
        const int cx = (seen.x0 + seen.x1) / 2, cy = (seen.y0 + seen.y1) / 2;
        EXPECT_EQ(HitAt(w.scene(), seen.x0 - 2, cy), nullptr) << scale;
        EXPECT_EQ(HitAt(w.scene(), seen.x1 + 2, cy), nullptr) << scale;
        EXPECT_EQ(HitAt(w.scene(), cx, seen.y0 - 2), nullptr) << scale;
        EXPECT_EQ(HitAt(w.scene(), cx, seen.y1 + 2), nullptr) << scale;
    }
}

// Level 11 ridden to its first lane, as the game starts it.
bool StartLevel11(TestWorld& w) {
    w.useScenes("assets/scenes");
    GameManager& g = w.game();
    g.i_CurrentLevel = 11;
    g.i_GameMode = 1;
    g.bus_Number = 1;
    if (!w.engine().scenes().LoadNow(2)) return false;
    w.frame();
    SceneObject* ok = w.find("Hud/Brief/StoryBg/OkBtn");
    Button* b = ok ? ok->GetComponent<Button>() : nullptr;
    if (!b) return false;
    b->Press();
    b->Release();
    w.seconds(6);
    return true;
}

bool Bluish(const Rgb& c) { return c.b > 120 && c.b > c.r + 40; }

TEST_F(RenderScaleTest, LowDrawsTheLevelAsHighDoesOnlySofter) {
    std::string why;
    auto low = Renderer::CreateWithPreset(window_->gles(), why, Quality::Low, PresetFor(Quality::Low));
    ASSERT_TRUE(low) << why;
    EXPECT_LT(low->renderScale(), 1.0f);
    TestWorld w;
    ASSERT_TRUE(StartLevel11(w));
    renderer().settings().shadows = true;

    const RenderStats highStats = Draw(w.scene());
    const std::vector<unsigned char> high = pixels_;
    const RenderStats lowStats = low->Render(w.engine().scene(), {kWidth, kHeight});
    pixels_ = ReadPixels({kWidth, kHeight});
    EXPECT_EQ(lowStats.cameras, highStats.cameras);
    EXPECT_EQ(lowStats.hudItems, highStats.hudItems);

    // The water fills the lower half, the dusk sky tops the frame.
    EXPECT_GT(Count(Bluish, 0, kHeight / 2, kWidth, kHeight), kWidth * kHeight / 4) << "the basin's water";
    const Rgb sky = At(kWidth / 2, 2);
    EXPECT_GT(sky.r, sky.b) << "a dusk sky, not water: " << sky.r << "," << sky.g << "," << sky.b;
    // Pixel by pixel close to high: the same picture, only softer.
    long diff = 0;
    for (std::size_t i = 0; i < high.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c) diff += std::abs(int(high[i + c]) - int(pixels_[i + c]));
    const double mean = static_cast<double>(diff) / static_cast<double>(kWidth * kHeight * 3);
    EXPECT_LT(mean, 12.0) << "low strays from high by " << mean << " a channel on average";
    window_->MakeCurrent();
}

}  // namespace
}  // namespace rm::test
