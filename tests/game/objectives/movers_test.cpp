// Spinners and texture scrollers: their rates, their stop in a frozen game,
// and scrollers that follow the game's clock rather than their own.
#include <gtest/gtest.h>

#include "game/objectives/spinners.h"
#include "game/objectives/texture_scrollers.h"
#include "platform/hud/hud_image.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/game/prop_checks.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

TEST(Spinners, TurnAtTheirRateAboutTheirOwnAxisAndStandStillWhenFrozen) {
    struct Case {
        const char* name;
        void (*add)(SceneObject&);
        Vec3 perSecond;
    };
    const Case cases[] = {
        {"RotateScript", [](SceneObject& o) { o.AddComponent<RotateScript>(); }, {0, 0, 180}},
        {"StopRotation", [](SceneObject& o) { o.AddComponent<StopRotation>(); }, {0, 180, 0}},
        {"TyreRotation", [](SceneObject& o) { o.AddComponent<TyreRotation>(); }, {180, 0, 0}},
        {"Rotator at its own speed", [](SceneObject& o) { o.AddComponent<Rotator>()->dir = {0, 1, 0}; }, {0, 100, 0}},
        {"Rotator at an authored speed",
         [](SceneObject& o) {
             auto* r = o.AddComponent<Rotator>();
             r->dir = {0, 0, -0.5f};
             r->speed = 40;
         },
         {0, 0, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        // Under a turned parent, so "own axis" shows: the turn composes on the local rotation.
        SceneObject& base = w.make("Base");
        base.transform().SetLocalEulerAngles({0, 30, 0});
        SceneObject& o = w.make("Prop", &base);
        o.transform().SetLocalEulerAngles({0, 0, 10});
        const Quat start = o.transform().localRotation();
        c.add(o);
        w.seconds(0.5f);
        const Quat turned = start * QuatFromEulerDegrees(c.perSecond * 0.5f);
        EXPECT_LT(test::DegreesApart(o.transform().localRotation(), turned), 0.05f);
        w.engine().SetTimeScale(0);
        w.frame(30);
        EXPECT_LT(test::DegreesApart(o.transform().localRotation(), turned), 1e-3f);
    }
}

struct Scrollers {
    TestWorld w;
    SceneObject* back = nullptr;
    SceneObject* road = nullptr;
    // Made once the game has run a while, so their own start is not the game's.
    Scrollers() {
        w.seconds(2.0f);
        back = &w.make("Background");
        back->AddComponent<Image>();
        auto* p = back->AddComponent<Parallax>();
        p->start = 0.25f;
        road = &w.make("Road");
        road->AddComponent<MeshRenderer>();
        road->AddComponent<repeattex>()->scrollSpeed = 0.2f;
        w.frame();
    }
    Vec2 image() { return back->GetComponent<Image>()->textureOffset; }
    Vec2 texture() { return road->GetComponent<MeshRenderer>()->material().textureOffset; }
    double now() { return w.engine().clock().time(); }
};

TEST(Scrollers, FollowGameTimeSinceTheGameBeganAndHoldWhenFrozen) {
    Scrollers s;
    const float t = static_cast<float>(s.now());
    ASSERT_NEAR(t, 2.0f + 1.0f / 60, 1e-4f);
    EXPECT_NEAR(s.image().x, 0.25f + t * 0.5f, 1e-5f);
    EXPECT_EQ(s.image().y, 0.0f);
    EXPECT_NEAR(s.texture().x, 0.0f, 1e-6f);
    EXPECT_NEAR(s.texture().y, -t * 0.2f, 1e-5f);
    EXPECT_NEAR(s.road->GetComponent<repeattex>()->offset, t * 0.2f, 1e-5f);

    s.w.engine().SetTimeScale(0);
    s.w.frame(20);
    EXPECT_NEAR(s.image().x, 0.25f + t * 0.5f, 1e-5f);
    EXPECT_NEAR(s.texture().y, -t * 0.2f, 1e-5f);
    s.w.engine().SetTimeScale(1);
    s.w.seconds(1.0f);
    EXPECT_NEAR(s.image().x, 0.25f + (t + 1.0f) * 0.5f, 1e-4f);
}

TEST(Scrollers, AHiddenRendererKeepsItsTextureWhereItIs) {
    Scrollers s;
    MeshRenderer* r = s.road->GetComponent<MeshRenderer>();
    r->SetEnabled(false);
    const Vec2 before = s.texture();
    s.w.seconds(1.0f);
    EXPECT_EQ(s.texture(), before);
    // The offset itself keeps counting, so it is right the moment the road shows again.
    r->SetEnabled(true);
    s.w.frame();
    EXPECT_NEAR(s.texture().y, -static_cast<float>(s.now()) * 0.2f, 1e-5f);
}

}  // namespace
}  // namespace rm
