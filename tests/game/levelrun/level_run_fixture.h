#pragma once
// The gameplay test scene with a chosen level, its scene list beside it so
// the result buttons can leave for the menu, the level selection or a replay.
#include <string_view>

#include "game/levelrun/game_controller.h"
#include "game/levelrun/game_win.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "tests/support/test_world.h"

namespace rm::test {

inline constexpr const char* kLevelRunScene = "tests/scenes/levelrun/level_run.json";
inline constexpr const char* kLevelRunScenes = "tests/scenes/levelrun";

struct LevelRun {
    TestWorld w;

    // Loads the scene for the level and mode; set-up runs on the first frame.
    explicit LevelRun(int level, int mode = 1, int bus = 0) {
        w.useScenes(kLevelRunScenes);
        w.game().i_CurrentLevel = level;
        w.game().i_GameMode = mode;
        w.game().bus_Number = bus;
        w.load(kLevelRunScene, 2);
    }
    void start() { w.frame(); }

    SceneObject& obj(std::string_view path) {
        SceneObject* o = w.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    GameController& gc() { return *obj("GamePlay").GetComponent<GameController>(); }
    GameWin& win() { return *obj("Vehicle").GetComponent<GameWin>(); }
    GameManager& g() { return w.game(); }

    bool on(std::string_view path) { return obj(path).activeSelf(); }
    Vec3 local(std::string_view path) { return obj(path).transform().localPosition(); }
    float scale(std::string_view path) { return obj(path).transform().localScale().x; }
    template <class T>
    bool enabled(std::string_view path) {
        T* c = obj(path).GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return c && c->enabled();
    }
    bool kinematic(std::string_view path) {
        auto* rb = obj(path).GetComponent<RigidBody>();
        EXPECT_NE(rb, nullptr) << path;
        return rb && rb->isKinematic();
    }
    // The vehicle enters a zone of the scene.
    void enter(std::string_view zone) {
        SceneObject& z = obj(zone);
        RaiseContact(obj("Vehicle"), ContactEvent::TriggerEnter, Contact{&z, &z});
    }
    int tweens(std::string_view object) { return w.trace().count("tween", "\"" + std::string(object) + "\""); }
    int interstitials() { return w.trace().count("ad", "show_interstitial"); }
    int freezes() {
        int n = 0;
        for (const auto& e : w.trace().events())
            if (e.value("event", "") == "timescale" && e.value("value", -1.0f) == 0.0f) ++n;
        return n;
    }
    // The scene index last loaded, or -1.
    int loadedScene() {
        const auto* e = w.trace().last("scene");
        return e ? e->value("index", -1) : -1;
    }
};

}  // namespace rm::test
