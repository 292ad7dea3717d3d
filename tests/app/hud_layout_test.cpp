// Every screen of the game at a wide, an upright, a square and a very wide
// window: what the player can press or must read (buttons, the title, the
// cards, the clock, the health bar, the dialogs, the advert banner) lies
// wholly on screen and clear of every other. The rectangles are the ones
// the renderer fills: images at their size and text at its measured width,
// carried to the screen by the same transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/hud/button.h"
#include "platform/hud/canvas.h"
#include "platform/hud/hit_test.h"
#include "platform/hud/hud_items.h"
#include "platform/hud/hud_space.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/settings/player_options.h"
#include "tests/support/test_world.h"

#ifdef RM_HAS_WINDOW
#include "platform/render/demo_ads.h"
#include "platform/render/font.h"
#endif

namespace rm {
namespace {

#ifdef RM_HAS_WINDOW

struct Box {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    bool empty() const { return lo.x >= hi.x || lo.y >= hi.y; }
    void Add(Vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void Add(const Box& b) {
        if (!b.empty()) {
            Add(b.lo);
            Add(b.hi);
        }
    }
    bool Overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

struct Fonts {
    Font regular, bold;
    bool ok = false;
    Fonts() {
        std::string error;
        ok = regular.Load(FindFontFile(false), error) && bold.Load(FindFontFile(true), error);
    }
};

// A local rectangle carried to HUD space (the HUD cameras look at the origin
// with 5 units either side of it, so world x and y are HUD x and y).
Box Carried(const SceneObject& o, Vec2 lo, Vec2 hi) {
    const Mat4& m = o.transform().localToWorld();
    Box b;
    for (const Vec2 c : {lo, hi, Vec2(lo.x, hi.y), Vec2(hi.x, lo.y)}) b.Add(Vec2(m * Vec4(c, 0, 1)));
    return b;
}

Box TextBox(const SceneObject& o, const HudText& t, const Fonts& fonts) {
    if (t.text.empty() || t.size <= 0 || t.color.a <= 0) return {};
    const Font& font = t.bold ? fonts.bold : fonts.regular;
    const float k = t.size / font.lineHeight();
    float width = 0;
    int lines = 0;
    std::size_t start = 0;
    while (start <= t.text.size()) {
        std::size_t end = t.text.find('\n', start);
        if (end == std::string::npos) end = t.text.size();
        width = std::max(width, font.Measure(std::string_view(t.text).substr(start, end - start)) * k);
        ++lines;
        start = end + 1;
    }
    const int anchor = t.anchor == "left" ? -1 : t.anchor == "right" ? 1 : 0;
    const float x0 = anchor < 0 ? 0 : anchor > 0 ? -width : -width * 0.5f;
    const float h = static_cast<float>(lines) * t.size * 0.5f;
    return Carried(o, {x0, -h}, {x0 + width, h});
}

// What the renderer draws of an object and its subtree, leaving out the
// buttons inside it, which count on their own.
Box Drawn(const SceneObject& o, const Fonts& fonts, bool top = true) {
    Box b;
    if (!o.activeInHierarchy()) return b;
    if (const auto* c = o.GetComponent<Canvas>(); c && !c->enabled()) return b;
    if (!top && o.GetComponent<Button>()) return b;
    const auto* mr = o.GetComponent<MeshRenderer>();
    const bool shows = !mr || mr->enabled();
    if (const auto* i = o.GetComponent<Image>(); i && i->enabled() && shows && i->color.a > 0)
        b.Add(Carried(o, -i->size * 0.5f, i->size * 0.5f));
    if (const auto* s = o.GetComponent<ClippedSprite>(); s && s->enabled() && shows && s->color.a > 0)
        b.Add(Carried(o, -s->size * 0.5f, s->size * 0.5f));
    if (const auto* a = o.GetComponent<SpriteAnimation>(); a && a->enabled() && shows)
        b.Add(Carried(o, -a->size * 0.5f, a->size * 0.5f));
    if (const auto* t = o.GetComponent<HudText>(); t && t->enabled() && shows) b.Add(TextBox(o, *t, fonts));
    if (const auto* btn = o.GetComponent<Button>(); top && btn && (btn->size.x > 0 || btn->size.y > 0))
        b.Add(Carried(o, -btn->size * 0.5f, btn->size * 0.5f));
    for (const Transform* ch : o.transform().children()) b.Add(Drawn(ch->gameObject(), fonts, false));
    return b;
}

struct Control {
    std::string name;
    const SceneObject* root = nullptr;   // null for the banner
    Box box;
};

bool Within(const SceneObject* inner, const SceneObject* outer) {
    if (!inner || !outer) return false;
    for (const Transform* t = &inner->transform(); t; t = t->parent())
        if (&t->gameObject() == outer) return true;
    return false;
}

// The dialog a touch-blocking plate makes of an object or its parents.
const SceneObject* PanelOf(const SceneObject* o) {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (const Image* i = o->GetComponent<Image>(); i && i->enabled() && i->blocksTouches) return o;
    return nullptr;
}

struct Screen {
    const char* name;
    const char* scene;   // the file under assets/scenes
    int index;
    int level = 0;       // the level and vehicle a gameplay screen rides
    int vehicle = 0;
    std::function<void(TestWorld&)> reach;
    // Items that are not buttons but are there to be read; paths joined by
    // '+' are one item (a plate and its words).
    std::vector<std::string> shown;
};

void Tap(TestWorld& w, std::string_view path) {
    Button* b = w.find(path)->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    b->Press();
    w.frame();
    b->Release();
}

TEST(HudLayout, NoControlOverlapsAnotherOrLeavesTheScreenAtAnyShape) {
    const Fonts fonts;
    if (!fonts.ok) GTEST_SKIP() << "no system font to measure the words with";
    const auto settle = [](TestWorld& w) { w.seconds(4.0f); };
    const auto ride = [](TestWorld& w) {
        w.seconds(0.5f);
        Tap(w, "Hud/Brief/StoryBg/OkBtn");
        w.seconds(8.0f);   // past the opening shot, when the pause button comes
    };
    const std::vector<std::string> hud = {"Hud/TimerBg+Hud/TimerText", "Hud/GoalBg+Hud/Goal", "Hud/Health"};
    const Screen screens[] = {
        {"main menu", "MainMenu", 0, 0, 0, settle, {"Canvas/TitleFrame"}},
        {"quit panel", "MainMenu", 0, 0, 0,
         [](TestWorld& w) {
             w.seconds(4.0f);
             Tap(w, "Canvas/Corner/Exit");
             w.seconds(4.0f);
         },
         {"Canvas/TitleFrame", "Canvas/Quitpanel"}},
        {"level cards", "LevelSelection", 1, 0, 0, settle, {"Canvas/Heading", "Canvas/Panels/Level1", "Canvas/Dots"}},
        {"carousel", "LevelSelection", 1, 0, 0,
         [](TestWorld& w) {
             Tap(w, "Canvas/CarouselBtn");
             w.seconds(4.0f);
         },
         {"Canvas/Carousel/Item1", "Canvas/Carousel/Item/Slot1"}},
        {"options from the menu", "MainMenu", 0, 0, 0,
         [](TestWorld& w) {
             w.seconds(4.0f);
             Tap(w, "Canvas/Corner/Exit/Options");
             w.frame(2);
         },
         {"Canvas/Options/Panel/Frame"}},
        {"level 1 on the bike", "GamePlay", 2, 1, 1, ride, hud},
        {"level 1, steering on the right, the largest buttons", "GamePlay", 2, 1, 1,
         [&](TestWorld& w) {
             PlayerOptions o;
             o.steerOnRight = true;
             o.controlsSize = kControlsSizeRange.hi;
             w.engine().SetOptions(o);
             ride(w);
         },
         hud},
        {"level 2 in the car, the smallest buttons on the right", "GamePlay", 2, 2, 3,
         [&](TestWorld& w) {
             PlayerOptions o;
             o.steerOnRight = true;
             o.controlsSize = kControlsSizeRange.lo;
             w.engine().SetOptions(o);
             ride(w);
         },
         hud},
        {"options over the pause dialog", "GamePlay", 2, 1, 1,
         [&](TestWorld& w) {
             ride(w);
             w.call("GamePlay", "PauseBtnUp");
             w.frame(3);
             Tap(w, "Hud/PauseDialog/OptionsBtn");
             w.frame(2);
         },
         {"Hud/Options/Panel/Frame"}},
        {"level 2 in the car", "GamePlay", 2, 2, 3, ride, hud},
        {"level 11 racing", "GamePlay", 2, 11, 1, ride,
         {"Hud/TimerBg+Hud/TimerText", "Hud/GoalBg+Hud/Goal", "Hud/Health", "Hud/Place"}},
        {"pause dialog", "GamePlay", 2, 1, 1,
         [&](TestWorld& w) {
             ride(w);
             w.call("GamePlay", "PauseBtnUp");
             w.frame(3);
         },
         {"Hud/PauseDialog"}},
        {"level complete dialog", "GamePlay", 2, 1, 3,
         [&](TestWorld& w) {
             ride(w);
             w.call("GamePlay", "ShowLevelCompleteDialog");
             w.seconds(2.0f);
         },
         {"Hud/LevelCompleteDialog"}},
        {"time over dialog", "GamePlay", 2, 2, 1,
         [&](TestWorld& w) {
             ride(w);
             w.call("GamePlay", "ShowTimeOver");
             w.seconds(2.0f);
         },
         {"Hud/TimeOverDialog"}},
        {"beaten dialog", "GamePlay", 2, 11, 1,
         [&](TestWorld& w) {
             ride(w);
             w.call("GamePlay", "ShowBeatenDialog");
             w.seconds(2.0f);
         },
         {"Hud/BeatenDialog"}},
    };
    struct Shape {
        int w, h;
    };
    for (const Shape shape : {Shape{1280, 720}, Shape{480, 700}, Shape{800, 800}, Shape{2560, 1080}}) {
        for (const Screen& s : screens) {
            const std::string at = std::string(s.name) + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h);
            SCOPED_TRACE(at);
            TestWorld w;
            w.engine().screen().width = shape.w;
            w.engine().screen().height = shape.h;
            w.useScenes("assets/scenes");
            w.settings().SetInt("FIRSTTIMEOPENING", 0);
            if (s.level) {
                w.game().i_CurrentLevel = s.level;
                w.game().i_GameMode = 1;
                w.game().bus_Number = s.vehicle;
                w.settings().SetBool("LEVEL_2_LOCKED", false);
            }
            // The banner is the menus', once the advert service is up.
            if (AdService* ads = w.engine().ads()) ads->Initialize();
            ASSERT_TRUE(w.load(std::string("assets/scenes/") + s.scene + ".json", s.index));
            w.frame();
            s.reach(w);
            if (::testing::Test::HasFatalFailure()) return;

            const float aspect = static_cast<float>(shape.w) / static_cast<float>(shape.h);
            const Box screenBox{{-5.0f * aspect, -5.0f}, {5.0f * aspect, 5.0f}};
            std::vector<Control> controls;
            const auto add = [&](Control c) {
                if (c.box.empty()) return;   // shrunk to nothing or switched off: not there
                // Parked wholly off screen, waiting to slide in: not there either.
                if (!c.box.Overlaps(screenBox)) return;
                controls.push_back(std::move(c));
            };
            for (const auto& owned : w.scene().objects()) {
                const Button* b = owned->GetComponent<Button>();
                if (!b || !b->shown() || !owned->activeInHierarchy()) continue;
                // Under a dialog in front (its plate, its dim or its own
                // buttons take the touch at its centre): not there to press
                // while the dialog is up.
                const HudHit hit = HitTestHud(w.scene(), Vec2(owned->transform().position()));
                const SceneObject* panel = hit ? PanelOf(hit.object) : nullptr;
                if (panel && !Within(owned.get(), panel)) continue;
                add({owned->path(), owned.get(), Drawn(*owned, fonts)});
            }
            for (const std::string& item : s.shown) {
                Control c{item, nullptr, {}};
                std::size_t from = 0;
                while (from <= item.size()) {
                    const std::size_t plus = std::min(item.find('+', from), item.size());
                    const SceneObject* o = w.find(item.substr(from, plus - from));
                    ASSERT_NE(o, nullptr) << item;
                    if (!c.root) c.root = o;
                    c.box.Add(Drawn(*o, fonts));
                    from = plus + 1;
                }
                add(c);
            }
            if (AdService* ads = w.engine().ads(); ads && ads->BannerShown()) {
                const BannerPlace p = DemoBannerPlace(aspect);
                add({"the advert banner", nullptr, Box{p.centre - p.size * 0.5f, p.centre + p.size * 0.5f}});
            }
            EXPECT_FALSE(controls.empty());
            constexpr float kSlack = 1e-3f;
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const Control& c = controls[i];
                EXPECT_TRUE(c.box.lo.x >= screenBox.lo.x - kSlack && c.box.hi.x <= screenBox.hi.x + kSlack &&
                            c.box.lo.y >= screenBox.lo.y - kSlack && c.box.hi.y <= screenBox.hi.y + kSlack)
                    << c.name << " runs off the screen: x " << c.box.lo.x << ".." << c.box.hi.x << ", y " << c.box.lo.y
                    << ".." << c.box.hi.y;
                for (std::size_t j = 0; j < i; ++j) {
                    const Control& d = controls[j];
                    // A card and the button on it, a dialog and its buttons.
                    if (Within(c.root, d.root) || Within(d.root, c.root)) continue;
                    Box shrunk = c.box;
                    shrunk.lo += kSlack;
                    shrunk.hi -= kSlack;
                    EXPECT_FALSE(shrunk.Overlaps(d.box)) << c.name << " overlaps " << d.name;
                }
            }
        }
    }
}

#else
TEST(HudLayout, NoControlOverlapsAnotherOrLeavesTheScreenAtAnyShape) {
    GTEST_SKIP() << "this build has no renderer to measure the words with";
}
#endif

}  // namespace
}  // namespace rm
