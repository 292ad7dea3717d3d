/*
 * Tests the HUD components by themselves, without touches or cameras. The sprite and image tests
 * are plain calculations: out-of-range values may be stored, and the limits are applied when the
 * drawn value is asked for. SpriteAnimation needs a TestWorld, because it advances only as frames
 * of game time pass. InputField changes its text through Type and Backspace and must have been
 * given focus first, which Submit takes away again.
 */
#include <gtest/gtest.h>

#include "platform/hud/hud_items.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

TEST(ClippedSprite, VisibleRectStaysInsideTheSprite) {
    struct Case {
        Vec4 clip, visible;
    };
    // A clip is x, y, width and height as fractions of the sprite, and the visible part is its
    // overlap with the unit square. Cutting the left side moves the start and shortens the width:
    // x -0.5 with width 1 ends at 0.5, leaving x 0 and width 0.5.
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 1, 1}},
        {{0, 0, 0.4f, 1}, {0, 0, 0.4f, 1}},           // a bar at 40 %
        {{0, 0, 1.5f, 1}, {0, 0, 1, 1}},              // over-full
        {{0, 0, -0.2f, 1}, {0, 0, 0, 1}},             // below empty
        {{0.5f, 0.5f, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {{-0.5f, 0, 1, 1}, {0, 0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        ClippedSprite s;
        s.clip = c.clip;
        const Vec4 v = s.visibleRect();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], c.visible[i], 1e-6f) << "clip " << c.clip[0] << "," << c.clip[1] << "," << c.clip[2] << "," << c.clip[3] << " [" << i << "]";
    }
}

TEST(Image, FillIsClampedForDrawing) {
    Image i;
    i.fillAmount = 1.7f;
    EXPECT_EQ(i.clampedFill(), 1.0f);
    i.fillAmount = -3;
    EXPECT_EQ(i.clampedFill(), 0.0f);
}

TEST(SpriteAnimation, StepsOnGameTimeAndFreezesWithIt) {
    TestWorld w;
    auto* a = w.make("Wheel").AddComponent<SpriteAnimation>();
    a->frames = {"circle", "ring", "arrow"};
    a->framesPerSecond = 10;   // six frames of 1/60 s each
    EXPECT_EQ(a->frame(), 0);
    EXPECT_FALSE(a->isPlaying());
    a->Play();
    w.frame(6);
    EXPECT_EQ(a->frame(), 1);
    EXPECT_EQ(a->currentPicture(), "ring");
    // Twelve frames are 0.2 s, two more pictures: from 1 through 2 and round to 0.
    w.frame(12);
    EXPECT_EQ(a->frame(), 0) << "it loops";

    w.engine().SetTimeScale(0);
    // At normal speed these 30 frames would be five steps and end on picture 2, so a clock that
    // ignored the time scale would show.
    w.frame(30);
    EXPECT_EQ(a->frame(), 0) << "a frozen game freezes the flip-book";
    w.engine().SetTimeScale(1);
    // Seven frames are 0.117 s, past the step at 0.1 s and well short of the one at 0.2 s, so
    // rounding in the summed time does not matter.
    w.frame(7);
    EXPECT_EQ(a->frame(), 1);

    a->Stop();
    EXPECT_EQ(a->frame(), 0) << "stopping goes back to the first frame";
    EXPECT_FALSE(a->isPlaying());
}

TEST(SpriteAnimation, OneShotStaysOnItsLastFrame) {
    TestWorld w;
    auto* a = w.make("Burst").AddComponent<SpriteAnimation>();
    a->frames = {"circle", "ring"};
    a->framesPerSecond = 10;
    a->loop = false;
    a->Play();
    // Both pictures are over after 0.2 s; the rest of the second shows that it neither wraps round
    // nor counts as another play.
    w.frame(60);
    EXPECT_EQ(a->frame(), 1);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->playCount(), 1u);
}

TEST(SpriteAnimation, NoFramesIsHarmless) {
    TestWorld w;
    auto* a = w.make("Empty").AddComponent<SpriteAnimation>();
    a->Play();
    // With an empty list there is no count to wrap by and no picture to read, so stepping and
    // reading must both handle zero frames.
    w.frame(10);
    EXPECT_EQ(a->frame(), 0);
    EXPECT_EQ(a->currentPicture(), "");
}

// The probe sits on the field's own object and no target is set, so the submit operation goes to
// that object.
struct InputFieldTest : ::testing::Test {
    TestWorld w;
    Probe* probe = nullptr;
    InputField* field = nullptr;
    void SetUp() override {
        Probe::RegisterOnce();
        SceneObject& o = w.make("Name");
        probe = o.AddComponent<Probe>();
        field = o.AddComponent<InputField>();
        field->onSubmit = "ping";
    }
};

TEST_F(InputFieldTest, TypesOnlyWhileFocused) {
    field->Type("lost");
    EXPECT_EQ(field->text, "");
    ASSERT_TRUE(field->Focus());
    field->Type("Ana");
    EXPECT_EQ(field->text, "Ana");
}

TEST_F(InputFieldTest, LimitCountsCharactersNotBytes) {
    field->characterLimit = 4;
    field->Focus();
    field->Type("Zoë");          // 3 characters, 4 bytes
    // Text that does not fit whole is cut, not refused. The result is 4 characters but 6 bytes in
    // UTF-8, so a limit in bytes would have stopped before the ñ.
    field->Type("ñandú");        // only one more fits
    EXPECT_EQ(field->text, "Zoëñ");
    EXPECT_EQ(field->characterCount(), 4);
    field->Backspace();
    EXPECT_EQ(field->text, "Zoë");
    field->Backspace();
    EXPECT_EQ(field->text, "Zo") << "a two-byte letter goes in one backspace";
}

TEST_F(InputFieldTest, DropsControlCharacters) {
    field->Focus();
    // Newline, tab and delete (0x7f) are removed one by one while the letters around them stay.
    field->Type("a\nb\tc\x7f");
    EXPECT_EQ(field->text, "abc");
}

TEST_F(InputFieldTest, SubmitSendsItsOperationAndGivesUpFocus) {
    field->Focus();
    field->Type("Max");
    field->Submit();
    EXPECT_EQ(probe->pings, 1);
    EXPECT_FALSE(field->focused());
    field->Type("!");
    EXPECT_EQ(field->text, "Max");
}

TEST_F(InputFieldTest, DisabledFieldTakesNoFocus) {
    field->SetEnabled(false);
    EXPECT_FALSE(field->Focus());
    // Neither call may act without focus; a submit that went through would raise pings.
    field->Backspace();
    field->Submit();
    EXPECT_EQ(probe->pings, 0);
}

}  // namespace
}  // namespace rm::test
