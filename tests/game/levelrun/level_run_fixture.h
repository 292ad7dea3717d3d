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
    // Set-up, then GO! on the brief, as a player starts a level.
    void start() {
        startUnderBrief();
        gc().okbtn();
        goAt = w.trace().events().size();
    }
    // Set-up only: the brief is up and the run waits for GO!.
    void startUnderBrief() { w.frame(); }

    SceneObject& obj(std::string_view path) {
        SceneObject* o = w.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    GameController& gc() { return *obj("GamePlay").GetComponent<GameController>(); }
    GameWin& win() { return *obj("Vehicle").GetComponent<GameWin>(); }
    GameManager& g() { return w.game(); }
    // Seconds left on the level clock. The clock shows 0 hundredths as the
    // next second's 100 a frame later, so a held clock reads the same to
    // within one frame whichever way it shows it.
    float clockLeft() { return g().f_Munites * 60 + g().f_Seconds + g().f_Miliseconds / 100; }
    static constexpr float kOneFrame = 1.0f / 60;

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
    // Freezes since GO! (the brief holds the world still before it).
    int freezes() {
        int n = 0;
        const auto& events = w.trace().events();
        for (std::size_t i = goAt; i < events.size(); ++i)
            if (events[i].value("event", "") == "timescale" && events[i].value("value", -1.0f) == 0.0f) ++n;
        return n;
    }
    std::size_t goAt = 0;  // trace events before GO!
    // The scene index last loaded, or -1.
    int loadedScene() {
        const auto* e = w.trace().last("scene");
        return e ? e->value("index", -1) : -1;
    }
};

}  // namespace rm::test
