// Anchored HUD items at any screen shape: where an anchor puts an item, when
// it puts it there again, what a scene file may say, and the test drive's
// ride buttons on wide, 4:3 and upright screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/hud/hit_test.h"
#include "platform/hud/hud_anchor.h"
#include "platform/hud/hud_items.h"
#include "platform/hud/hud_space.h"
#include "platform/scene/scene_loader.h"
#include "tests/platform/hud/hud_scene.h"

namespace rm::test {
namespace {

TEST(HudAnchorPosition, EachPointOfTheScreenPlusItsOffset) {
    struct Case {
        const char* at;
        Vec2 offset;
        float aspect;
        Vec2 want;
    };
    // An anchor gives -1, 0 or 1 on each axis, and the position is that times the half extent plus
    // the offset. The half height is 5 and the half width 5 * aspect: top-left at 4:3 is -6.6667 +
    // 0.5 = -6.1667 across and 5 - 0.5 = 4.5 up.
    const float wide = 16.0f / 9.0f;
    const Case cases[] = {
        {"bottom-left", {1.2f, 1.3f}, wide, {-8.8889f + 1.2f, -3.7f}},
        {"bottom-right", {-1.3f, 1.4f}, wide, {8.8889f - 1.3f, -3.6f}},
        {"top-left", {0.5f, -0.5f}, 4.0f / 3.0f, {-6.1667f, 4.5f}},
        {"top", {0, -1}, 0.6857f, {0, 4}},
        {"right", {-1, 0}, 0.6857f, {2.4286f, 0}},
        {"center", {0.25f, -0.25f}, wide, {0.25f, -0.25f}},
        {"bottom", {0, 0}, 1, {0, -5}},
        {"left", {0, 0}, 2, {-10, 0}},
        {"top-right", {0, 0}, 1, {5, 5}},
    };
    for (const Case& c : cases) {
        AnchorPoint p;
        ASSERT_TRUE(ParseAnchorPoint(c.at, p)) << c.at;
        // The name must come back exactly as it was parsed, so the two functions have to agree on
        // one spelling for each point.
        EXPECT_EQ(AnchorPointName(p), c.at);
        const Vec2 got = AnchoredHudPosition(p, c.offset, c.aspect);
        EXPECT_NEAR(got.x, c.want.x, 1e-3) << c.at;
        EXPECT_NEAR(got.y, c.want.y, 1e-3) << c.at;
    }
    AnchorPoint p;
    // Parsing is strict about capitals, the hyphen and the order of the words, with the vertical
    // word first.
    for (const char* bad : {"", "Top-Left", "middle", "bottom left", "left-bottom"}) EXPECT_FALSE(ParseAnchorPoint(bad, p)) << bad;
}

TEST(HudAnchorItem, FollowsTheScreensShapeAndLeavesMovesInBetweenAlone) {
    HudScene hud;
    Button& b = hud.button("Gas", {0, 0, 0.5f});
    auto* anchor = b.gameObject().AddComponent<HudAnchor>();
    ParseAnchorPoint("bottom-right", anchor->at);
    anchor->offset = {-1, 1};
    ScreenState& screen = hud.w.engine().screen();
    Transform& t = b.gameObject().transform();

    // The anchor acts during a frame, not when its fields are set, so a frame has to run before
    // the position is read.
    hud.w.frame();
    EXPECT_NEAR(t.localPosition().x, 8.8889f - 1, 1e-3);
    EXPECT_NEAR(t.localPosition().y, -4, 1e-3);
    EXPECT_FLOAT_EQ(t.localPosition().z, 0.5f) << "the depth is the item's own";

    // A slide-in moves it; with the screen unchanged the anchor leaves it there.
    t.SetLocalPosition({3, 3, 0.5f});
    // Three frames pass with neither the screen nor the offset changed. An anchor that placed its
    // item every frame would pull it back to x 7.889 and fight any animation.
    hud.w.frame(3);
    EXPECT_FLOAT_EQ(t.localPosition().x, 3);

    screen.width = 480;
    screen.height = 700;
    hud.w.frame();
    // The half width is now 5 * 480 / 700 = 3.429, so x becomes 2.429. The move to (3, 3) is
    // overwritten, since a new shape counts for more than a move made in between.
    EXPECT_NEAR(t.localPosition().x, 5.0f * 480 / 700 - 1, 1e-3);
    EXPECT_NEAR(t.localPosition().y, -4, 1e-3);
    // And a touch where it now is presses it.
    const Vec2 pixel = HudToScreen({t.localPosition().x, t.localPosition().y}, {480, 700});
    // At 70 pixels a unit the item sits at about pixel (410, 630). Going out to pixels and back
    // checks that the anchor and the touch conversion use the same half width.
    EXPECT_EQ(HitTestHud(hud.w.scene(), ScreenToHud(pixel, {480, 700})).button, &b);

    anchor->offset = {-2, 2};
    hud.w.frame();
    EXPECT_NEAR(t.localPosition().y, -3, 1e-3) << "a new offset places it again";
}

TEST(HudAnchorItem, ASceneFileNamingNoAnchorPointIsRefusedWithItsPlace) {
    TestWorld w;
    // The process id keeps test processes that run at the same time from writing over each other's
    // file.
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("anchor-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(file) << R"({ "name": "S", "objects": [ { "name": "Gas",
        "components": [ { "type": "HudAnchor", "at": "lower-left", "offset": [1, 1] } ] } ] })";
    LoadError err;
    EXPECT_EQ(LoadSceneFile(w.engine(), file.string(), 0, err), nullptr);
    // The place is a path into the JSON: the first object, its first component, then the key at
    // fault.
    EXPECT_EQ(err.pointer, "/objects/0/components/0/at");
    EXPECT_NE(err.expected.find("an anchor: top-left, top, top-right"), std::string::npos) << err.message();
    std::filesystem::remove(file);
}

// The test drive: at each shape every anchored button lies wholly on screen,
// on its anchor's side, clear of the others.
TEST(HudAnchorItem, TheTestDrivesButtonsKeepToTheirCorners) {
    struct Size {
        int w, h;
    };
    struct Box {
        std::string name;
        Vec2 lo, hi;
    };
    for (const Size size : {Size{1280, 720}, Size{1024, 768}, Size{480, 700}}) {
        TestWorld w;
        // Set before the scene loads, so the first placement already uses this shape and no resize
        // is involved.
        w.engine().screen().width = size.w;
        w.engine().screen().height = size.h;
        ASSERT_TRUE(w.load("tests/app/scenes/TestDrive.json", 0));
        w.frame(2);
        // Half the screen's width in HUD units: 8.89 at 1280x720, 6.67 at 1024x768 and 3.43 at
        // 480x700. The upright screen is the tight one, with under 7 units across for all the
        // buttons.
        const float halfWidth = 5.0f * static_cast<float>(size.w) / static_cast<float>(size.h);
        const std::string shape = std::to_string(size.w) + "x" + std::to_string(size.h) + " ";
        std::vector<Box> boxes;
        for (const auto& owned : w.scene().objects()) {
            const SceneObject& o = *owned;
            const auto* anchor = o.GetComponent<HudAnchor>();
            if (!anchor || !o.GetComponent<Button>() || !o.activeInHierarchy()) continue;
            const Vec3 p = o.transform().position();
            // The box is centred on the world position and compared with screen bounds around
            // zero. That holds only while the HUD camera looks at x 0, y 0.
            const Vec2 half = PictureSize(o) * 0.5f;
            const Box box{o.path(), {p.x - half.x, p.y - half.y}, {p.x + half.x, p.y + half.y}};
            const std::string at = shape + box.name;
            EXPECT_GE(box.lo.x, -halfWidth) << at;
            EXPECT_LE(box.hi.x, halfWidth) << at;
            EXPECT_GE(box.lo.y, -5.0f) << at;
            EXPECT_LE(box.hi.y, 5.0f) << at;
            // The product is positive only when the button and its anchor lie on the same side. An
            // anchor of 0 on an axis is centred there and has no side to keep to.
            if (anchor->at.x != 0) {
                EXPECT_GT(p.x * static_cast<float>(anchor->at.x), 0.0f) << at << " left its side";
            }
            if (anchor->at.y != 0) {
                EXPECT_GT(p.y * static_cast<float>(anchor->at.y), 0.0f) << at << " left its edge";
            }
            // Two boxes are clear of each other if they are apart on at least one axis; touching
            // edges pass. Comparing with the earlier boxes only tests each pair once.
            for (const Box& other : boxes)
                EXPECT_TRUE(box.hi.x <= other.lo.x || other.hi.x <= box.lo.x || box.hi.y <= other.lo.y ||
                            other.hi.y <= box.lo.y)
                    << at << " overlaps " << other.name;
            boxes.push_back(box);
        }
        // Without this a scene with no anchored buttons would skip every check above and still
        // pass.
        EXPECT_GE(boxes.size(), 4u) << shape << "the ride buttons are not anchored";
    }
}

}  // namespace
}  // namespace rm::test
