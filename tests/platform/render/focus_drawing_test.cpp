#include <gtest/gtest.h>

#include "platform/hud/hud_input.h"
#include "platform/hud/hud_items.h"
#include "platform/render/focus_drawing.h"
#include "platform/scene/camera.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

bool Framed(const Rgb& p) { return p.r > 200 && p.g > 160 && p.b < 100; }

// A dialog on a black screen with one dark button at its centre, sized so
// its edges fall half way across a pixel of the 160 x 90 frame (9 pixels a
// HUD unit): the frame just outside them then covers whole pixels.
struct FocusDrawing : GlTest {
    TestWorld w;
    SceneObject* dialog = nullptr;
    Button* button = nullptr;
    static constexpr int kLeft = 61, kRight = 98, kTop = 36, kBottom = 53;   // the button's pixels

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        SceneObject& hud = w.make("HUD");
        hud.AddComponent<Canvas>();
        SceneObject& cam = w.make("HudCamera", &hud);
        cam.transform().SetLocalPosition({0, 0, -10});
        auto* c = cam.AddComponent<Camera>();
        c->orthographic = true;
        c->background = Color::Black();
        dialog = &w.make("Dialog", &hud);
        auto* panel = dialog->AddComponent<Image>();
        panel->size = {9, 6};
        panel->color = {0.02f, 0.02f, 0.02f, 1};
        panel->blocksTouches = true;
        SceneObject& b = w.make("Ok", dialog);
        b.transform().SetLocalPosition({0, 0, -0.1f});
        auto* face = b.AddComponent<Image>();
        face->size = {37.0f / 9, 17.0f / 9};
        face->color = {0.1f, 0.2f, 0.5f, 1};
        button = b.AddComponent<Button>();
        button->key = "confirm";
    }
    void DrawWithFocus() {
        RenderStats stats = renderer().Render(&w.scene(), {kWidth, kHeight});
        DrawFocus(renderer(), {kWidth, kHeight}, &w.scene(), HudInput().Focus(w.scene()), stats);
        pixels_ = ReadPixels({kWidth, kHeight});
    }
};

TEST_F(FocusDrawing, AFrameRoundTheFocusedButtonAndNowhereElse) {
    DrawWithFocus();
    const int onFrame = Count(Framed, kLeft - 2, kTop - 2, kRight + 3, kBottom + 3);
    EXPECT_GT(onFrame, 2 * (kRight - kLeft) + 2 * (kBottom - kTop)) << "all round the button";
    EXPECT_EQ(Count(Framed), onFrame) << "nothing of it away from the button";
    EXPECT_EQ(Count(Framed, kLeft + 1, kTop + 1, kRight, kBottom), 0) << "the button itself stays as it is";
    for (const auto& [x, y] : {std::pair{kRight + 1, 45}, {kLeft - 1, 45}, {80, kTop - 1}, {80, kBottom + 1}})
        EXPECT_TRUE(Framed(At(x, y))) << x << "," << y;

    // Out of reach (the dialog slid away) or no dialog at all: no frame.
    dialog->transform().SetLocalPosition({20, 0, 0});
    DrawWithFocus();
    EXPECT_EQ(Count(Framed), 0);
    dialog->transform().SetLocalPosition({0, 0, 0});
    dialog->GetComponent<Image>()->blocksTouches = false;
    DrawWithFocus();
    EXPECT_EQ(Count(Framed), 0);
}

}  // namespace
}  // namespace rm::test
