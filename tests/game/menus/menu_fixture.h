#pragma once
// The menu test scenes (tests/menus/scenes) in a headless world: the main
// menu, level selection and a stand-in gameplay scene by index, and the
// carousel and widget scenes by file.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/hud/button.h"
#include "tests/support/test_world.h"

namespace rm::test {

inline constexpr const char* kMenuScenes = "tests/menus/scenes";

struct MenuWorld {
    TestWorld w;

    explicit MenuWorld(TestWorld::Config c = {}) : w(c) { w.useScenes(kMenuScenes); }
    // Loads a scene of the list (or another file of the folder) at once; its
    // behaviours start on the next frame.
    void open(const std::string& name, int index) { w.load(std::string(kMenuScenes) + "/" + name + ".json", index); }

    SceneObject& obj(std::string_view path) {
        SceneObject* o = w.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& behaviour(std::string_view path) {
        T* b = obj(path).GetComponent<T>();
        EXPECT_NE(b, nullptr) << path;
        return *b;
    }
    bool on(std::string_view path) { return obj(path).activeSelf(); }
    Vec3 local(std::string_view path) { return obj(path).transform().localPosition(); }
    // A touch on a HUD button, as the player gives it: down, a frame, up.
    void tap(std::string_view path) {
        Button* b = obj(path).GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Press();
        w.frame();
        b->Release();
    }
    std::string sceneName() { return w.engine().scene() ? w.engine().scene()->name() : ""; }
    float timeScale() { return w.engine().timeScale(); }
    int traced(std::string_view kind, std::string_view needle = {}) { return w.trace().count(kind, needle); }
};

}  // namespace rm::test
