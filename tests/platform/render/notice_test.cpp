// The engine's notice is drawn where a player cannot miss it: across the
// top, over whatever the game shows.
#include "platform/render/notice_drawing.h"
#include "tests/platform/render/gl_fixture.h"

namespace rm::test {
namespace {

using NoticeTest = GlTest;

bool Red(const Rgb& p) { return p.reddish(); }
bool Lit(const Rgb& p) { return !p.black(); }
bool Lettered(const Rgb& p) { return p.g > 90 && p.b > 90; }  // white over the red

TEST_F(NoticeTest, ShowsAcrossTheTopOverTheGame) {
    RenderStats stats = renderer().Render(nullptr, {kWidth, kHeight});
    DrawNotice(renderer(), {kWidth, kHeight}, "Progress cannot be saved: the disk is full.", stats);
    pixels_ = ReadPixels({kWidth, kHeight});
    EXPECT_GT(Count(Red, 0, 0, kWidth, 8), kWidth * 4) << "a red strip along the top";
    EXPECT_GT(Count(Lettered, 0, 0, kWidth, 8), 10) << "with the words on it";
    EXPECT_EQ(Count(Lit, 0, kHeight / 4, kWidth, kHeight), 0) << "and nothing below it";

    // Too long for one line: two, still at the top, still on screen.
    renderer().Render(nullptr, {kWidth, kHeight});
    DrawNotice(renderer(), {kWidth, kHeight},
               "Saved progress could not be read (it is not a settings database), so the game starts afresh; the "
               "old file was kept.",
               stats);
    pixels_ = ReadPixels({kWidth, kHeight});
    EXPECT_EQ(Count(Lettered, 0, 0, 2, kHeight) + Count(Lettered, kWidth - 2, 0, kWidth, kHeight), 0)
        << "no words cut off at the edges";
    EXPECT_GT(Count(Lettered, 0, 8, kWidth, 16), 10) << "a second line";
    EXPECT_EQ(Count(Lit, 0, kHeight / 4, kWidth, kHeight), 0);

    renderer().Render(nullptr, {kWidth, kHeight});
    DrawNotice(renderer(), {kWidth, kHeight}, "", stats);
    pixels_ = ReadPixels({kWidth, kHeight});
    EXPECT_EQ(Count(Lit), 0) << "no notice, nothing drawn";
}

}  // namespace
}  // namespace rm::test
