// The menus the game ships with (assets/scenes): every button reaches an
// operation that exists, the vehicles on show are what the buttons promise,
// every level card carries its own name, picture, padlock and Ride button,
// the carousel shows levels 1 to 8 as the cards do, a button on each view
// switches to the other, the dots under the cards follow the paging, buttons
// stay on screen at every shape, and the keyboard's way back (Esc, the phone's back key) opens the
// quit panel in the main menu and leads back to it from level selection.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "game/levelrun/level_tables.h"
#include "game/menus/chooser_view.h"
#include "game/menus/level_selection.h"
#include "game/menus/main_menu.h"
#include "game/menus/selection_scene.h"
#include "platform/hud/canvas.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_input.h"
#include "platform/hud/hud_space.h"
#include "platform/hud/hud_text.h"
#include "platform/hud/sprite_animation.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

constexpr const char* kShippedScenes = "assets/scenes";

struct ShippedMenus : test::MenuWorld {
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
    // A key as the window hands it over: down for a frame, then up.
    void key(std::string_view name) {
        input.KeyDown(w.scene(), name);
        w.frame();
        input.KeyUp(name);
        w.frame();
    }
    // Whether a touch on the button would be taken now.
    bool answers(std::string_view path) {
        const Button* b = obj(path).GetComponent<Button>();
        return b && b->interactable();
    }
    bool shown(std::string_view path) {
        const Canvas* c = obj(path).GetComponent<Canvas>();
        return c && c->enabled();
    }
    std::string text(std::string_view path) { return obj(path).GetComponent<TextMesh>()->text; }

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
    EXPECT_NEAR(m.obj("BtnPlay").transform().localPosition().x, 36.0f, 1e-3f);
    EXPECT_EQ(m.sceneName(), "MainMenu");
}

// Level names as the level design gives them: "## Level 7: Market day (1:30)".
std::vector<std::string> DesignedLevelNames() {
    std::ifstream in(TestWorld::SourcePath("assets/levels.md"));
    EXPECT_TRUE(in) << "assets/levels.md";
    std::vector<std::string> names(13);
    const std::regex heading(R"(^## Level (\d+): (.+) \(\d+:\d\d\).*)");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, m, heading)) {
            const int k = std::stoi(m[1]);
            if (k >= 1 && k <= 12) names[static_cast<std::size_t>(k)] = m[2];
        }
    return names;
}

// The names of an object's children, in order, all the way down.
std::vector<std::string> Shape(SceneObject& o) {
    std::vector<std::string> names;
    Walk(o, [&](SceneObject& part) { names.push_back(part.name()); });
    return names;
}

TEST(ShippedMenus, EveryLevelCardHasItsNamePictureLockAndRide) {
    ShippedMenus m("LevelSelection", 1);
    const std::vector<std::string> designed = DesignedLevelNames();
    std::vector<std::string> names;
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const std::string panel = "Canvas/Panels/Level" + std::to_string(k);
        EXPECT_FLOAT_EQ(m.obj(panel).transform().localPosition().x, k == 1 ? 0.0f : 16.0f);
        const std::string name = m.obj(panel + "/Caption").GetComponent<TextMesh>()->text;
        EXPECT_EQ(name, designed[static_cast<std::size_t>(k)]);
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

// The carousel's eight items are the first eight cards: the same picture, the
// same name, the level's own clock, a padlock from level 2 on; 8 apart on a strip at y 0 whose local
// and world x agree, waiting off to the side until the carousel first shows.
TEST(ShippedMenus, TheCarouselShowsLevelsOneToEightAsTheCardsDo) {
    ShippedMenus m("LevelSelection", 1);
    SceneObject& strip = m.obj("Canvas/Carousel/Item");
    EXPECT_EQ(strip.transform().childCount(), 8u);
    EXPECT_GT(strip.transform().localPosition().x, 12.0f);
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const std::string slot = "Canvas/Carousel/Item/Slot" + std::to_string(k);
        const std::string card = "Canvas/Panels/Level" + std::to_string(k);
        EXPECT_EQ(m.obj(slot).transform().localPosition(), Vec3(8.0f * (k - 1), 0, 0));
        EXPECT_EQ(Shape(m.obj(slot + "/Picture")), Shape(m.obj(card + "/Picture")));
        EXPECT_EQ(m.text(slot + "/Caption"), m.text(card + "/Caption"));
        EXPECT_EQ(m.text(slot + "/Number/Label"), std::to_string(k));
        // The clock the item promises is the one the level starts with.
        const level_tables::ClockStart& start = level_tables::kClocks[k - 1];
        ASSERT_EQ(start.level, k);
        char facts[64];
        std::snprintf(facts, sizeof facts, "LEVEL %d  \u00b7  %d:%02d on the clock", k, static_cast<int>(start.minutes),
                      static_cast<int>(start.seconds));
        EXPECT_EQ(m.text(slot + "/Facts"), facts);
        EXPECT_EQ(m.w.find(slot + "/Lock") != nullptr, k > 1);
        EXPECT_NE(m.obj(slot + "/animation" + std::to_string(k)).GetComponent<SpriteAnimation>(), nullptr);
    }
    strip.transform().SetLocalPosition(Vec3(-24, 0, 0));
    EXPECT_FLOAT_EQ(strip.transform().position().x, -24.0f);
    EXPECT_FLOAT_EQ(strip.transform().position().y, 0.0f);
}

// One button on each view switches to the other. The hidden view takes no
// touch and no key, and keeps its place: the card that was centred, the
// carousel item in view, a slide that was under way.
TEST(ShippedMenus, TheViewButtonsSwitchBetweenTheCardsAndTheCarousel) {
    ShippedMenus m("LevelSelection", 1);
    m.w.settings().SetBool("LEVEL_2_LOCKED", false);
    auto& select = *m.obj("Select").GetComponent<levelselection>();
    const char* cardParts[] = {"Canvas/Heading", "Canvas/Panels", "Canvas/Dots", "Canvas/Next",
                               "Canvas/Play",    "Canvas/MenuBtn", "Canvas/CarouselBtn"};
    auto cardsShown = [&](bool on) {
        for (const char* part : cardParts) EXPECT_EQ(m.shown(part), on) << part;
        EXPECT_EQ(m.shown("Canvas/Carousel"), !on);
        EXPECT_EQ(m.answers("Canvas/Next"), on);
        EXPECT_EQ(m.answers("Canvas/Carousel/Next"), !on);
    };
    cardsShown(true);
    EXPECT_FALSE(m.obj("Canvas/Carousel/Chooser").activeSelf());

    // A card slide under way when the carousel opens still ends where it should.
    m.key("right");
    m.tap("Canvas/CarouselBtn");
    cardsShown(false);
    m.w.seconds(1.1f);
    EXPECT_FLOAT_EQ(m.obj("Canvas/Carousel/Item").transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(m.obj("Canvas/Panels/Level2").transform().localPosition().x, 0.0f);
    EXPECT_TRUE(m.obj("Canvas/Next").activeSelf());
    EXPECT_TRUE(m.obj("Canvas/Back").activeSelf());

    // Keys reach the carousel alone.
    m.key("right");
    m.w.seconds(2.1f);
    auto& chooser = *m.obj("Canvas/Carousel/Chooser").GetComponent<SelectionScene>();
    EXPECT_EQ(chooser.pNum, 2);
    EXPECT_EQ(select.level, 2);

    m.tap("Canvas/Carousel/CardsBtn");
    cardsShown(true);
    m.key("left");
    m.w.seconds(1.1f);
    EXPECT_EQ(select.level, 1);
    EXPECT_EQ(chooser.pNum, 2);

    // Back on the carousel, the strip is where it was left.
    m.tap("Canvas/CarouselBtn");
    m.w.seconds(1.1f);
    EXPECT_FLOAT_EQ(m.obj("Canvas/Carousel/Item").transform().localPosition().x, -8.0f);

    // Once a level is loading, the views stay put.
    auto& views = *m.obj("Views").GetComponent<ChooserView>();
    Button& play = *m.obj("Canvas/Carousel/Play").GetComponent<Button>();
    play.Press();
    m.w.frame();
    play.Release();
    EXPECT_TRUE(m.obj("Canvas/Carousel/Loading").activeSelf());
    EXPECT_EQ(m.w.game().i_CurrentLevel, 2);
    views.ShowCards();
    EXPECT_TRUE(views.showingCarousel);
    EXPECT_TRUE(m.shown("Canvas/Carousel"));
    m.w.seconds(1);
    EXPECT_EQ(m.sceneName(), "GamePlay");
}

// On a wide phone, the game's 16:9 and an old 4:3 screen, every button that
// is in play once the screen has settled lies wholly on screen, clear of
// every other; on level selection that holds for the cards and for the
// carousel, and both fit a phone held upright as well.
TEST(ShippedMenus, ButtonsStayOnScreenAndApartAtEveryShape) {
    struct Box {
        std::string name;
        Vec2 lo, hi;
    };
    struct Shape {
        int w, h;
    };
    struct View {
        const char* scene;
        int index;
        bool carousel;
        std::vector<Shape> shapes;
    };
    const std::vector<Shape> landscape = {{1280, 720}, {1024, 768}, {2400, 1080}};
    const View views[] = {{"MainMenu", 0, false, landscape},
                          {"LevelSelection", 1, false, {{1280, 720}, {1024, 768}, {2400, 1080}, {480, 700}}},
                          {"LevelSelection", 1, true, {{1280, 720}, {1024, 768}, {2400, 1080}, {480, 700}}}};
    for (const View& view : views) {
        for (const Shape shape : view.shapes) {
            const std::string at = std::string(view.scene) + (view.carousel ? " carousel " : " ") +
                                   std::to_string(shape.w) + "x" + std::to_string(shape.h);
            SCOPED_TRACE(at);
            ShippedMenus m(view.scene, view.index, false, shape.w, shape.h);
            if (view.carousel) m.tap("Canvas/CarouselBtn");
            m.w.seconds(4.0f);
            const float halfWidth = 5.0f * static_cast<float>(shape.w) / static_cast<float>(shape.h);
            std::vector<Box> boxes;
            WalkScene(m.w.scene(), [&](SceneObject& o) {
                const Button* b = o.GetComponent<Button>();
                const std::string path = o.path();
                // The quit panel waits above the screen; level cards wait beside it.
                if (!b || !b->interactable() || path.rfind("Canvas/Quitpanel", 0) == 0) return;
                if (path.rfind("Canvas/Panels/", 0) == 0 && path.rfind("Canvas/Panels/Level1/", 0) != 0) return;
                const Vec3 p = o.transform().position();
                // At the size it is drawn: a group held upright may shrink its buttons.
                const Mat4& m = o.transform().localToWorld();
                const Vec2 scale{glm::length(Vec3(m[0])), glm::length(Vec3(m[1]))};
                const Vec2 half = (b->size.x > 0 ? b->size : PictureSize(o)) * scale * 0.5f;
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

// Held upright, the card page stacks up: the heading under the top buttons,
// the cards smaller, the arrows beside Play along the bottom; turned wide
// again, everything is back where it was authored.
TEST(ShippedMenus, TheCardPageTakesItsUprightPlacesAndGivesThemBack) {
    struct Place {
        const char* path;
        Vec2 wide, upright;
        float uprightScale;
    };
    const Place places[] = {{"Canvas/Heading", {0, 4.3f}, {0, 3.4f}, 0.8f},
                            {"Canvas/Panels", {0, 0}, {0, 0.25f}, 0.78f},
                            {"Canvas/Dots", {0, -3.68f}, {0, -2.65f}, 1.0f},
                            {"Canvas/Next", {5.5f, 0.3f}, {2.65f, -3.35f}, 0.85f},
                            {"Canvas/Back", {-5.5f, 0.3f}, {-2.65f, -3.35f}, 0.85f},
                            {"Canvas/Play", {6.89f, -4.0f}, {0, -3.4f}, 0.9f}};
    // The screen may be upright from the start, or turn upright later.
    for (const bool startUpright : {false, true}) {
        SCOPED_TRACE(startUpright ? "opened upright" : "opened wide");
        ShippedMenus m("LevelSelection", 1, false, startUpright ? 480 : 1280, startUpright ? 700 : 720);
        m.w.settings().SetBool("LEVEL_2_LOCKED", false);
        m.key("right");  // level 2, open, where both arrows show
        m.w.seconds(1.1f);
        auto expectAt = [&](bool upright) {
            for (const Place& p : places) {
                SCOPED_TRACE(p.path);
                const Vec3 at = m.obj(p.path).transform().localPosition();
                const Vec2 want = upright ? p.upright : p.wide;
                EXPECT_NEAR(at.x, want.x, 0.01f);
                EXPECT_NEAR(at.y, want.y, 0.01f);
                EXPECT_FLOAT_EQ(m.obj(p.path).transform().localScale().x, upright ? p.uprightScale : 1.0f);
            }
        };
        expectAt(startUpright);
        for (const bool upright : {!startUpright, startUpright, !startUpright}) {
            SCOPED_TRACE(upright ? "upright" : "wide");
            m.w.engine().screen().width = upright ? 480 : 1280;
            m.w.engine().screen().height = upright ? 700 : 720;
            m.w.frame(2);
            expectAt(upright);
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
