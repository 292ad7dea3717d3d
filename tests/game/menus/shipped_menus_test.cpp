// The menus the game ships with (assets/scenes): every button reaches an
// operation that exists, the vehicles on show are what the buttons promise,
// every level card carries its own name, picture, padlock and Ride button,
// the dots under the cards follow the paging, buttons stay on screen at every
// shape, and the keyboard's way back (Esc, the phone's back key) opens the
// quit panel in the main menu and leads back to it from level selection.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/menus/main_menu.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_input.h"
#include "platform/hud/hud_space.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

constexpr const char* kShippedScenes = "assets/scenes";

struct ShippedMenus {
    TestWorld w;

    // A later launch unless asked: the policy panel has been answered.
    explicit ShippedMenus(const std::string& scene, int index, bool firstLaunch = false, int width = 1280,
                          int height = 720) {
        w.engine().screen().width = width;
        w.engine().screen().height = height;
        w.useScenes(kShippedScenes);
        if (!firstLaunch) w.settings().SetInt("FIRSTTIMEOPENING", 0);
        w.load(std::string(kShippedScenes) + "/" + scene + ".json", index);
        w.frame();
    }
    SceneObject& obj(std::string_view path) {
        SceneObject* o = w.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // A key as the window hands it over: down for a frame, then up.
    void key(std::string_view name) {
        input.KeyDown(w.scene(), name);
        w.frame();
        input.KeyUp(name);
        w.frame();
    }
    std::string sceneName() { return w.engine().scene() ? w.engine().scene()->name() : ""; }

    HudInput input;
};

void Walk(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    visit(o);
    for (Transform* ch : o.transform().children()) Walk(ch->gameObject(), visit);
}

void WalkScene(Scene& s, const std::function<void(SceneObject&)>& visit) {
    for (SceneObject* root : s.roots()) Walk(*root, visit);
}

TEST(ShippedMenus, EveryButtonReachesAnOperationOfItsTarget) {
    for (const auto& [scene, index] : {std::pair{"MainMenu", 0}, std::pair{"LevelSelection", 1}}) {
        SCOPED_TRACE(scene);
        ShippedMenus m(scene, index);
        int buttons = 0;
        WalkScene(m.w.scene(), [&](SceneObject& o) {
            const Button* b = o.GetComponent<Button>();
            if (!b) return;
            ++buttons;
            SceneObject* target = b->target.get();
            ASSERT_NE(target, nullptr) << o.path() << " has no target";
            for (const std::string* op : {&b->onPress, &b->onRelease, &b->onClick}) {
                if (op->empty()) continue;
                bool found = false;
                for (const auto& c : target->components()) {
                    const TypeDesc* t = c->type();
                    const OpDesc* d = t ? t->FindOp(*op) : nullptr;
                    if (d && d->takesInt == b->hasArgument) found = true;
                }
                EXPECT_TRUE(found) << o.path() << " sends \"" << *op << "\" to " << target->path()
                                   << ", which has no such operation";
            }
        });
        EXPECT_GT(buttons, 10);
    }
}

TEST(ShippedMenus, FourVehiclesOnTheStripFourteenApart) {
    ShippedMenus m("MainMenu", 0);
    SceneObject& strip = m.obj("Experiment");
    ASSERT_EQ(strip.transform().childCount(), 4u);
    auto countParts = [&](SceneObject& vehicle, std::string_view prefix) {
        int n = 0;
        Walk(vehicle, [&](SceneObject& o) { n += o.name().rfind(prefix, 0) == 0 ? 1 : 0; });
        return n;
    };
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        SceneObject& v = m.obj("Experiment/Vehicle" + std::to_string(k));
        EXPECT_FLOAT_EQ(v.transform().localPosition().x, 14.0f * (k - 1));
        if (k <= 2) {
            EXPECT_EQ(countParts(v, "Wheel"), 2);
            EXPECT_NE(m.w.find("Experiment/Vehicle" + std::to_string(k) + "/Rider"), nullptr);
        } else {
            EXPECT_EQ(countParts(v, "Wheel"), 4);
            SceneObject* body = m.w.find("Experiment/Vehicle" + std::to_string(k) + "/Body");
            ASSERT_NE(body, nullptr);
            EXPECT_GE(body->GetComponent<MeshRenderer>()->materials.size(), 9u);
        }
    }
    // The two bikes, and the two cars, differ only in their paint.
    auto paint = [&](const char* part) { return m.obj(part).GetComponent<MeshRenderer>()->material().color; };
    EXPECT_NE(paint("Experiment/Vehicle1/Tank"), paint("Experiment/Vehicle2/Tank"));
    EXPECT_NE(paint("Experiment/Vehicle3/Body"), paint("Experiment/Vehicle4/Body"));
}

TEST(ShippedMenus, AFreshInstallOpensOnThePolicyPanelWithOnlyLevelOneOpen) {
    ShippedMenus m("MainMenu", 0, true);
    EXPECT_TRUE(m.obj("Canvas/PolicyPanel").activeSelf());
    EXPECT_FLOAT_EQ(m.w.engine().timeScale(), 0.0f);
    EXPECT_EQ(m.w.settings().GetInt("LEVEL_1_LOCKED", -1), 0);
    for (int k = 2; k <= 12; ++k) EXPECT_EQ(m.w.settings().GetInt("LEVEL_" + std::to_string(k) + "_LOCKED", -1), 1) << k;
    // Enter takes the panel's Accept, and only that: Play is still behind it.
    m.key("confirm");
    EXPECT_FALSE(m.obj("Canvas/PolicyPanel").activeSelf());
    EXPECT_FLOAT_EQ(m.w.engine().timeScale(), 1.0f);
    EXPECT_EQ(m.sceneName(), "MainMenu");
}

TEST(ShippedMenus, TheWayBackOpensTheQuitPanelAndArrowsTurnTheCarousel) {
    ShippedMenus m("MainMenu", 0);
    m.w.seconds(4.0f);
    MainMenu& menu = *m.obj("Menu").GetComponent<MainMenu>();
    ASSERT_TRUE(menu.check);
    m.key("right");
    m.key("right");
    EXPECT_EQ(menu.truck_num, 3);
    m.key("left");
    EXPECT_EQ(menu.truck_num, 2);
    m.key("back");
    EXPECT_FALSE(menu.check);
    m.w.seconds(3.1f);
    EXPECT_NEAR(m.obj("Quitpanel").transform().localPosition().y, -0.465f, 1e-3f);
    EXPECT_NEAR(m.obj("BtnPlay").transform().localPosition().x, 16.0f, 1e-3f);
    EXPECT_EQ(m.sceneName(), "MainMenu");
}

TEST(ShippedMenus, EveryLevelCardHasItsNamePictureLockAndRide) {
    ShippedMenus m("LevelSelection", 1);
    std::vector<std::string> names;
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const std::string panel = "Canvas/Panels/Level" + std::to_string(k);
        EXPECT_FLOAT_EQ(m.obj(panel).transform().localPosition().x, k == 1 ? 0.0f : 16.0f);
        const std::string name = m.obj(panel + "/Caption").GetComponent<TextMesh>()->text;
        EXPECT_FALSE(name.empty());
        for (const std::string& earlier : names) EXPECT_NE(name, earlier);
        names.push_back(name);
        EXPECT_GT(m.obj(panel + "/Picture").transform().childCount(), 3u);
        const Button* ride = m.obj(panel + "/Ride").GetComponent<Button>();
        ASSERT_NE(ride, nullptr);
        EXPECT_TRUE(ride->hasArgument);
        EXPECT_EQ(ride->argument, k);
        EXPECT_EQ(m.w.find(panel + "/Lock") != nullptr, k > 1);
    }
}

// On a wide phone, the game's 16:9 and an old 4:3 screen, every button that
// is in play once the screen has settled lies wholly on screen, clear of
// every other.
TEST(ShippedMenus, ButtonsStayOnScreenAndApartAtEveryShape) {
    struct Box {
        std::string name;
        Vec2 lo, hi;
    };
    struct Shape {
        int w, h;
    };
    for (const auto& [scene, index] : {std::pair{"MainMenu", 0}, std::pair{"LevelSelection", 1}}) {
        for (const Shape shape : {Shape{1280, 720}, Shape{1024, 768}, Shape{2400, 1080}}) {
            const std::string at = std::string(scene) + " " + std::to_string(shape.w) + "x" + std::to_string(shape.h);
            SCOPED_TRACE(at);
            ShippedMenus m(scene, index, false, shape.w, shape.h);
            m.w.seconds(4.0f);
            const float halfWidth = 5.0f * static_cast<float>(shape.w) / static_cast<float>(shape.h);
            std::vector<Box> boxes;
            WalkScene(m.w.scene(), [&](SceneObject& o) {
                const Button* b = o.GetComponent<Button>();
                const std::string path = o.path();
                // The quit panel waits above the screen; level cards wait beside it.
                if (!b || !o.activeInHierarchy() || path.rfind("Canvas/Quitpanel", 0) == 0) return;
                if (path.rfind("Canvas/Panels/", 0) == 0 && path.rfind("Canvas/Panels/Level1/", 0) != 0) return;
                const Vec3 p = o.transform().position();
                const Vec2 half = (b->size.x > 0 ? b->size : PictureSize(o)) * 0.5f;
                const Box box{path, {p.x - half.x, p.y - half.y}, {p.x + half.x, p.y + half.y}};
                EXPECT_GE(box.lo.x, -halfWidth) << path;
                EXPECT_LE(box.hi.x, halfWidth) << path;
                EXPECT_GE(box.lo.y, -5.0f) << path;
                EXPECT_LE(box.hi.y, 5.0f) << path;
                for (const Box& other : boxes)
                    EXPECT_TRUE(box.hi.x <= other.lo.x || other.hi.x <= box.lo.x || box.hi.y <= other.lo.y ||
                                other.hi.y <= box.lo.y)
                        << path << " overlaps " << other.name;
                boxes.push_back(box);
            });
            EXPECT_GE(boxes.size(), 4u);
        }
    }
}

TEST(ShippedMenus, TheDotOfTheCentredLevelIsLitWhilePaging) {
    ShippedMenus m("LevelSelection", 1);
    auto lit = [&] {
        std::vector<int> on;
        for (int k = 1; k <= 12; ++k)
            if (m.obj("Canvas/Dots/Dot" + std::to_string(k)).transform().localScale().x > 1.0f) on.push_back(k);
        return on;
    };
    EXPECT_EQ(lit(), std::vector<int>{1});
    m.w.settings().SetBool("LEVEL_2_LOCKED", false);
    m.key("right");
    m.w.seconds(1.1f);
    EXPECT_EQ(lit(), std::vector<int>{2});
    m.key("left");
    m.w.seconds(1.1f);
    EXPECT_EQ(lit(), std::vector<int>{1});
}

TEST(ShippedMenus, TheWayBackLeadsFromLevelSelectionToTheMenu) {
    ShippedMenus m("LevelSelection", 1);
    m.key("back");
    m.w.frame(2);
    EXPECT_EQ(m.sceneName(), "MainMenu");
}

}  // namespace
}  // namespace rm
